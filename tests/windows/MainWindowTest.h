// A window test that starts from the main window, as a user does.
#pragma once

#include "windows/Form4.h"
#include "windows/WindowTest.h"

namespace zorodod::testing {

class MainWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        main = std::make_unique<Form4>(*store, platform);
    }
    void TearDown() override {
        main.reset();
        WindowTest::TearDown();
    }
    std::unique_ptr<Form4> main;
};

} // namespace zorodod::testing
