#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

// A file is opened once and judged by what was opened: the reason in the user's words, and the
// bytes when there is none; a pipe is refused at once, not waited on.
TEST_F(SafeSaveTest, ReadsAFileOnceOrSaysWhyNot) {
    fs::path file = dir / "a.hor";
    ASSERT_TRUE(SaveFileSafely(file.string(), "Vidavuz1.0\r\n").ok);
    fs::path big = dir / "big.pat";
    ASSERT_TRUE(SaveFileSafely(big.string(), std::string((1u << 20) + 1, 'x')).ok);
    fs::path pipe = dir / "pipe.hor";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        const char* reason;
    };
    const Case cases[] = {
        {file, ""},           {dir / "none.hor", "o arquivo não existe"}, {dir / "a.hor" / "x", "o arquivo não existe"},
        {dir, "é uma pasta"}, {pipe, "não é um arquivo comum"},           {big, "o arquivo passa de 1 MiB"},
    };
    for (const auto& c : cases) {
        std::string bytes;
        EXPECT_EQ(ReadFileOrReason(c.path.string(), bytes, 1u << 20), c.reason) << c.path;
        EXPECT_EQ(bytes, *c.reason ? "" : "Vidavuz1.0\r\n") << c.path;
        EXPECT_EQ(ReadFailureReason(c.path.string(), 1u << 20), c.reason) << c.path;
    }
}

// Modes the file mode mask leaves alone (made with the mode at once) and modes the usual mask (022)
// would cut (set once written), by both saves.
TEST_F(SafeSaveTest, ReplacesTheFileAndKeepsItsMode) {
    for (mode_t mode : {0640, 0604, 0666, 0664, 0600}) {
        for (bool batch : {false, true}) {
            fs::path target = dir / "a.hor";
            ASSERT_TRUE(SaveFileSafely(target.string(), "old\r\n").ok);
            ::chmod(target.c_str(), mode);
            ASSERT_TRUE((batch ? SaveFileSafelyUnsynced : SaveFileSafely)(target.string(), "new\r\n").ok);
            EXPECT_EQ(Read(target), "new\r\n");
            struct stat st {};
            ::stat(target.c_str(), &st);
            EXPECT_EQ(st.st_mode & 0777, mode) << std::oct << mode << (batch ? " (batch)" : "");
            EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        }
    }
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

// Every fault a save can meet, against the save itself.
TEST_F(SafeSaveTest, SurvivesEveryFault) {
    test::ExpectWriterSurvivesFaults("dados.txt",
                                     [](const std::string& path) { return SaveFileSafely(path, "new bytes\n").ok; });
}

TEST_F(SafeSaveTest, AFailureSaysWhyInTheUsersWords) {
    fs::path target = dir / "keep.txt";
    ASSERT_TRUE(SaveFileSafely(target.string(), "precious").ok);
    SetSaveFaultsForTesting({4, {}});
    SaveResult full = SaveFileSafely(target.string(), "lost?");
    SetSaveFaultsForTesting({});
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.reason, "não há espaço no disco");
    EXPECT_EQ(Read(target), "precious");
    EXPECT_EQ(SaveFileSafely((dir / "no-folder" / "x.txt").string(), "data").reason, "a pasta não existe");
    EXPECT_EQ(SaveFileSafely(dir.string(), "x").reason, "não é um arquivo comum");
}

// Temporary files are named by their writer: one whose writer is gone is removed by the next save
// of its file; one of a running writer, or of another file, is left alone.
TEST_F(SafeSaveTest, OnlyTheTemporariesOfGoneWritersAreRemoved) {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    std::string gone = ".b.txt.zorodod-" + std::to_string(child) + "-1f";
    std::string running = ".b.txt.zorodod-" + std::to_string(::getppid()) + "-2f";
    std::string other = ".c.txt.zorodod-" + std::to_string(child) + "-3f";
    for (const auto& name : {gone, running, other}) test::WriteFile((dir / name).string(), "half");
    ASSERT_TRUE(SaveFileSafely((dir / "b.txt").string(), "whole").ok);
    EXPECT_EQ(Read(dir / "b.txt"), "whole");
    EXPECT_FALSE(fs::exists(dir / gone));
    EXPECT_TRUE(fs::exists(dir / running));
    EXPECT_TRUE(fs::exists(dir / other));
    RemoveTemporaryLeftovers(dir.string()); // a batch's clean-up: every file of the folder
    EXPECT_FALSE(fs::exists(dir / other));
    EXPECT_TRUE(fs::exists(dir / running));
}

// Writers of the same file at once: the file is always one writer's whole bytes, and each writer
// whose rename succeeded says so.
TEST_F(SafeSaveTest, ConcurrentWritersEachReportTheirOwnSave) {
    fs::path target = dir / "shared.txt";
    std::vector<std::string> contents;
    for (int w = 0; w < 4; ++w) contents.push_back(std::string(200000, static_cast<char>('a' + w)));
    for (int round = 0; round < 10; ++round) {
        std::vector<int> saved(contents.size(), 0);
        std::vector<std::thread> writers;
        for (std::size_t w = 0; w < contents.size(); ++w)
            writers.emplace_back([&, w] { saved[w] = SaveFileSafely(target.string(), contents[w]).ok; });
        for (auto& writer : writers) writer.join();
        for (int ok : saved) EXPECT_EQ(ok, 1);
        std::string kept = Read(target);
        EXPECT_NE(std::find(contents.begin(), contents.end(), kept), contents.end()) << "a mixed file";
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
}

// Links are followed as the kernel follows them: in a sticky folder anyone may write to, only the
// user's own links and the folder owner's. Cases with another user's link need root to make them.
TEST_F(SafeSaveTest, LinksAreFollowedAsTheKernelWould) {
    struct Case {
        const char* name;
        bool sharedFolder; // sticky and writable by all, as /tmp
        uid_t linkOwner;   // 0: the user's own
        uid_t folderOwner; // 0: the user's own
        bool dangling;
        bool followed;
    };
    const uid_t other = 12345;
    const Case cases[] = {
        {"own link, own folder", false, 0, 0, false, true},
        {"own link, shared folder", true, 0, 0, false, true},
        {"dangling own link: its target is made", false, 0, 0, true, true},
        {"another user's link, own folder", false, other, 0, false, true},
        {"another user's link, shared folder", true, other, 0, false, false},
        {"another user's dangling link, shared folder", true, other, 0, true, false},
        {"the shared folder owner's link", true, other, other, false, true},
    };
    for (const auto& c : cases) {
        bool needsRoot = c.linkOwner != 0 || c.folderOwner != 0;
        if (needsRoot && ::geteuid() != 0) continue;
        fs::path folder = dir / c.name;
        fs::create_directory(folder);
        fs::path victim = dir / (std::string(c.name) + ".alvo");
        if (!c.dangling) {
            ASSERT_TRUE(SaveFileSafely(victim.string(), "do outro").ok);
        }
        fs::path link = folder / "saida.hor";
        fs::create_symlink(victim, link);
        if (c.linkOwner) {
            ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        }
        if (c.folderOwner) {
            ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
        }
        if (c.sharedFolder) ::chmod(folder.c_str(), 01777);
        SaveResult saved = SaveFileSafely(link.string(), "novo");
        EXPECT_EQ(saved.ok, c.followed) << c.name;
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
        if (c.followed) {
            EXPECT_EQ(Read(victim), "novo") << c.name;
        } else {
            EXPECT_EQ(saved.reason, "o atalho é de outro usuário numa pasta compartilhada") << c.name;
            EXPECT_EQ(fs::exists(victim), !c.dangling) << c.name;
            if (!c.dangling) {
                EXPECT_EQ(Read(victim), "do outro") << c.name;
            }
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << c.name;
    }
}

// A file of another user keeps its owner and group when the saver may set them (root here); the
// saver's own file keeps its group.
TEST_F(SafeSaveTest, AReplacedFileKeepsItsOwnerAndGroup) {
    fs::path target = dir / "grupo.hor";
    ASSERT_TRUE(SaveFileSafely(target.string(), "old").ok);
    uid_t owner = ::geteuid() == 0 ? 12345 : ::geteuid();
    gid_t group = ::geteuid() == 0 ? 12345 : ::getegid();
    ASSERT_EQ(::chown(target.c_str(), owner, group), 0);
    SaveResult saved = SaveFileSafely(target.string(), "new");
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.notice, "");
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
}

// A pair is replaced whole or not at all: every fault before the renames leaves both old files and
// no temporary; a second rename that fails says which file was replaced already.
TEST_F(SafeSaveTest, APairIsSavedWholeOrNotAtAll) {
    std::string h = (dir / "a_h.pat").string(), v = (dir / "a_v.pat").string();
    auto reset = [&] {
        ASSERT_TRUE(SaveFileSafely(h, "old h").ok);
        ASSERT_TRUE(SaveFileSafely(v, "old v").ok);
    };
    auto entries = [&] { return std::distance(fs::directory_iterator(dir), fs::directory_iterator()); };
    const std::vector<FileToSave> pair = {{h, "nh"}, {v, "new v, longer"}};

    reset();
    SetSaveFaultsForTesting({4, {}}); // the first file fits, the second fills the disk
    SaveResult full = SaveFilesSafely(pair);
    SetSaveFaultsForTesting({});
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.reason, "não há espaço no disco");
    EXPECT_EQ(full.failedPath, v);
    EXPECT_EQ(SavedFilesNote(full, pair), "a_h.pat e a_v.pat ficaram como estavam");
    EXPECT_EQ(Read(h), "old h");
    EXPECT_EQ(Read(v), "old v");
    EXPECT_EQ(entries(), 2);

    // The second target is a folder: refused before the first is touched.
    fs::remove(v);
    fs::create_directory(v);
    SaveResult folder = SaveFilesSafely(pair);
    EXPECT_EQ(folder.reason, "não é um arquivo comum");
    EXPECT_EQ(Read(h), "old h");
    fs::remove(v);

    reset();
    SetSaveFaultsForTesting({SIZE_MAX, {}, 1}); // the second rename fails
    SaveResult split = SaveFilesSafely(pair);
    SetSaveFaultsForTesting({});
    EXPECT_FALSE(split.ok);
    EXPECT_EQ(split.failedPath, v);
    EXPECT_EQ(SavedFilesNote(split, pair), "a_h.pat já foi substituído; a_v.pat ficou como estava");
    EXPECT_EQ(Read(h), "nh");
    EXPECT_EQ(Read(v), "old v");
    EXPECT_EQ(entries(), 2);

    ASSERT_TRUE(SaveFilesSafelyUnsynced(pair).ok);
    EXPECT_EQ(Read(h), "nh");
    EXPECT_EQ(Read(v), "new v, longer");
}

// Six writers of one pair at once, fifty rounds: each round ends with both halves of one writer.
TEST_F(SafeSaveTest, ConcurrentPairWritersLeaveOneWritersPair) {
    std::string h = (dir / "c_h.pat").string(), v = (dir / "c_v.pat").string();
    for (int round = 0; round < 50; ++round) {
        std::vector<std::thread> writers;
        for (int w = 0; w < 6; ++w)
            writers.emplace_back([&, w] {
                std::string bytes = "writer " + std::to_string(w) + std::string(static_cast<std::size_t>(w) * 997, '.');
                EXPECT_TRUE(SaveFilesSafely({{h, bytes}, {v, bytes}}).ok);
            });
        for (auto& writer : writers) writer.join();
        ASSERT_EQ(Read(h), Read(v)) << "round " << round;
    }
}
