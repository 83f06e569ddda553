// A fresh store and a scripted platform for each window test; any dialog nobody expected fails it.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#include "store/PatternStore.h"
#include "support/ScriptedPlatform.h"
#include "support/TestSupport.h"

namespace zorodod::testing {

inline const std::string kPatterns = test::Fixture("patterns/");

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<PatternStore>();
        dir =
            std::filesystem::temp_directory_path() / ("zorodod-window-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& bytes) {
        auto p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Types `count` characters into an empty box one by one, as a person would; the length it ends with.
    static int TypeInto(QLineEdit* box, int count) {
        box->clear();
        for (int i = 0; i < count; ++i) box->insert("x");
        return static_cast<int>(box->text().size());
    }
    // Closes the next modal window as soon as it runs its event loop.
    static void CloseNextModal() {
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
    }

    std::unique_ptr<PatternStore> store;
    ScriptedPlatform platform;
    test::TempDir temp;
    std::filesystem::path dir = temp.Path();
};

} // namespace zorodod::testing
