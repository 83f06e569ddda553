#include "support/TestSupport.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

#include "files/SlotOpening.h"

namespace zorodod::test {

std::string Fixture(const std::string& relative) { return std::string(ZORODOD_FIXTURES) + "/" + relative; }

bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

std::string ReadFile(const std::string& path) {
    std::string bytes;
    ReadFile(path, bytes);
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
    for (char& c : name)
        if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() /
            ("zorodod-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::File(const std::string& name) const { return (path_ / name).string(); }

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    std::string path = File(name);
    WriteFile(path, bytes);
    return path;
}

void ExpectSavedThroughLinkKeepingMode(const std::function<bool(const std::string& path)>& write) {
    namespace fs = std::filesystem;
    TempDir dir;
    std::string target = dir.Write("target.out", "old bytes");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    fs::path link = dir.Path() / "link.out";
    fs::create_symlink("target.out", link);
    ASSERT_TRUE(write(link.string())) << "the write through the link failed";
    EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced by a file";
    EXPECT_NE(ReadFile(target), "old bytes") << "the link's target was not written";
    EXPECT_FALSE(ReadFile(target).empty());
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 2) << "a temporary file was left behind";
}

void Session::Load(int row, const std::string& fixture) {
    std::string& file = row == kSlotA ? fileA : fileB;
    file = Fixture(fixture);
    EXPECT_EQ(OpenPatternIntoSlot(*store, platform, row, file), OpenOutcome::Loaded) << fixture;
}

} // namespace zorodod::test
