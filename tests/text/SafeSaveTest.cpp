#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TestSupport.h"
#include "text/SafeSave.h"

using namespace zorodod;
namespace fs = std::filesystem;

namespace {

class SafeSaveTest : public ::testing::Test {
protected:
    // A test may take the folder's write permission away: give it back so the folder can go.
    void TearDown() override { fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add); }
    std::string Read(const fs::path& p) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(p.string(), bytes));
        return bytes;
    }
    test::TempDir temp;
    fs::path dir = temp.Path();
};

} // namespace

TEST_F(SafeSaveTest, ReplacesTheFileAndKeepsItsMode) {
    fs::path target = dir / "a.hor";
    ASSERT_TRUE(SaveFileSafely(target.string(), "old\r\n").ok);
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(SaveFileSafely(target.string(), "new\r\n").ok);
    EXPECT_EQ(Read(target), "new\r\n");
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SafeSaveTest, WritesThroughASymbolicLink) {
    fs::path real = dir / "real.txt";
    fs::path link = dir / "link.txt";
    ASSERT_TRUE(SaveFileSafely(real.string(), "one").ok);
    fs::create_symlink("real.txt", link);
    ASSERT_TRUE(SaveFileSafely(link.string(), "two").ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(real), "two");
}

TEST_F(SafeSaveTest, AFailureLeavesTheOldFileIntact) {
    fs::path target = dir / "keep.txt";
    ASSERT_TRUE(SaveFileSafely(target.string(), "precious").ok);
    // The temporary's place is taken by a folder: the save cannot even start, also for root.
    fs::create_directories(dir / ".keep.txt.zorodod-save" / "inside");
    EXPECT_FALSE(SaveFileSafely(target.string(), "lost?").ok);
    EXPECT_EQ(Read(target), "precious");
    fs::remove_all(dir / ".keep.txt.zorodod-save");
    EXPECT_FALSE(SaveFileSafely((dir / "no-folder" / "x.txt").string(), "data").ok);

    if (::geteuid() == 0) return; // permissions do not stop root
    ::chmod(target.c_str(), 0444);
    EXPECT_FALSE(SaveFileSafely(target.string(), "lost?").ok);
    EXPECT_EQ(Read(target), "precious");
    ::chmod(target.c_str(), 0644);
    ::chmod(dir.c_str(), 0555);
    EXPECT_FALSE(SaveFileSafely(target.string(), "lost?").ok);
    EXPECT_EQ(Read(target), "precious");
}

TEST_F(SafeSaveTest, ANonRegularTargetIsAFailureAndALeftoverTemporaryIsReplaced) {
    EXPECT_FALSE(SaveFileSafely(dir.string(), "x").ok);
    fs::path target = dir / "b.txt";
    {
        std::FILE* f = std::fopen((dir / ".b.txt.zorodod-save").c_str(), "w");
        std::fputs("half", f);
        std::fclose(f);
    }
    ASSERT_TRUE(SaveFileSafely(target.string(), "whole").ok);
    EXPECT_EQ(Read(target), "whole");
    EXPECT_FALSE(fs::exists(dir / ".b.txt.zorodod-save"));
}
