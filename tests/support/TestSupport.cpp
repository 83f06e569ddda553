/*
 * Helpers shared by the tests: fixture paths under ZORODOD_FIXTURES, reads and writes of whole
 * files, a temporary folder for each test, and a Session that loads a fixture into a slot. There
 * are also two checks that any file writer can be put through. The writer is passed as a callback
 * that returns whether it succeeded. Each case sets up one hazard, such as injected save faults, a
 * full, read-only or removed folder, a folder, pipe or device at the target, or a killed process.
 * It then asserts that the failure is reported and that the old file and its folder are left as
 * they were.
 */
#include "support/TestSupport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "text/SafeSave.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

#include "files/SlotOpening.h"

namespace zorodod::test {

std::string Fixture(const std::string& relative) { return std::string(ZORODOD_FIXTURES) + "/" + relative; }

// Returns false only when the file cannot be opened, and bytes are then left unchanged.
bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// A file that cannot be read comes back as an empty string, so a caller cannot tell it from an
// empty file.
std::string ReadFile(const std::string& path) {
    std::string bytes;
    ReadFile(path, bytes);
    return bytes;
}

// A failure to open is ignored, and the stream then writes nothing.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The folder name joins the process id, a counter shared by every TempDir in the process, and the
// running test's name. This keeps apart parallel processes and several folders made in one test.
// Slashes from parameterised test names are replaced so the name stays a single path component.
TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
    for (char& c : name)
        if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() /
            ("zorodod-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    // Anything left under the same name is removed before the folder is created empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::File(const std::string& name) const { return (path_ / name).string(); }

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    std::string path = File(name);
    WriteFile(path, bytes);
    return path;
}

// Writes through a symlink to a target with owner read/write permissions. It expects the link to
// survive, the target to be rewritten with its mode kept, and no extra entries left in the folder.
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
    // The two entries are target.out and link.out.
    EXPECT_EQ(entries, 2) << "a temporary file was left behind";
}

namespace {

int CountEntries(const std::filesystem::path& folder) {
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++entries;
    }
    return entries;
}

// Saves meet `faults` until the object goes.
struct Faulted {
    // The faults stay installed for the object's lifetime. The destructor installs the empty set,
    // so later saves in the same process run without faults.
    explicit Faulted(SaveFaults faults) { SetSaveFaultsForTesting(std::move(faults)); }
    ~Faulted() { SetSaveFaultsForTesting({}); }
};

} // namespace

void ExpectWriterSurvivesFaults(const std::string& name, const std::function<bool(const std::string& path)>& write,
                                bool canFork) {
    namespace fs = std::filesystem;
    const std::string old = "old bytes, kept\n";
    auto expectUnharmed = [&](const TempDir& dir, const std::string& what) {
        EXPECT_EQ(ReadFile(dir.File(name)), old) << what << ": the old file changed";
        EXPECT_EQ(CountEntries(dir.Path()), 1) << what << ": something was left beside the file";
    };
    {
        TempDir dir;
        std::string target = dir.Write(name, old);
        // This check labels the fault set {1, {}} a full disk. The writer must report failure and
        // leave the single old file unchanged.
        Faulted full({1, {}});
        EXPECT_FALSE(write(target)) << "a full disk was reported as a success";
        expectUnharmed(dir, "full disk");
    }
    // Runs only when ZORODOD_FULL_DISK names a folder. An exclusive flock on its .lock file makes
    // test processes that share it take turns.
    if (const char* mounted = std::getenv("ZORODOD_FULL_DISK"); mounted && *mounted) {
        // One test at a time fills the shared file system.
        int lock = ::open((fs::path(mounted) / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(lock, 0);
        ::flock(lock, LOCK_EX);
        fs::path folder = fs::path(mounted) / ("w" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::string target = (folder / name).string();
        WriteFile(target, old);
        {
            // Writes and flushes 4096-byte blocks until a write or flush falls short, which fills
            // the file system.
            std::FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
            std::string block(4096, 'x');
            while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
                   std::fflush(filler) == 0) {}
            if (filler) std::fclose(filler);
        }
        EXPECT_FALSE(write(target)) << "a full file system was reported as a success";
        EXPECT_EQ(ReadFile(target), old) << "full file system: the old file changed";
        // The two entries are the target and the filler.
        EXPECT_EQ(CountEntries(folder), 2) << "full file system: a temporary file was left";
        fs::remove_all(folder);
        ::close(lock);
    }
    // Permission bits do not stop root, so as root the read-only case needs the read-only place
    // named by ZORODOD_READONLY_DIR. Other users get the case from permission bits, first on the
    // file and then on the folder.
    if (::geteuid() == 0) {
        if (const char* readOnly = std::getenv("ZORODOD_READONLY_DIR"); readOnly && *readOnly) {
            std::string target = (fs::path(readOnly) / name).string();
            std::string before = ReadFile(target);
            EXPECT_FALSE(before.empty()) << "the read-only file system holds no " << name;
            EXPECT_FALSE(write(target)) << "a read-only file system was reported as a success";
            EXPECT_EQ(ReadFile(target), before);
        }
    } else {
        TempDir dir;
        std::string target = dir.Write(name, old);
        fs::permissions(target, fs::perms::owner_read);
        EXPECT_FALSE(write(target)) << "a read-only file was reported as a success";
        // Write permission is restored before the check, and the folder's permissions are restored
        // before the TempDir removes it.
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
        expectUnharmed(dir, "read-only file");
        fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(write(target)) << "a read-only folder was reported as a success";
        fs::permissions(dir.Path(), fs::perms::owner_all);
        expectUnharmed(dir, "read-only folder");
    }
    {
        TempDir dir;
        // A directory, a named pipe and a link to /dev/null at the target path must each make the
        // write fail and stay in place.
        fs::create_directories(dir.Path() / name / "inside");
        EXPECT_FALSE(write(dir.File(name))) << "a folder was replaced";
        EXPECT_TRUE(fs::is_directory(dir.Path() / name / "inside"));
        EXPECT_EQ(CountEntries(dir.Path()), 1);
    }
    {
        TempDir dir;
        ASSERT_EQ(::mkfifo(dir.File(name).c_str(), 0600), 0);
        EXPECT_FALSE(write(dir.File(name))) << "a named pipe was replaced";
        EXPECT_TRUE(fs::is_fifo(dir.Path() / name));
        EXPECT_EQ(CountEntries(dir.Path()), 1);
    }
    {
        TempDir dir;
        fs::create_symlink("/dev/null", dir.Path() / name);
        EXPECT_FALSE(write(dir.File(name))) << "a device was written";
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
        EXPECT_TRUE(fs::is_symlink(dir.Path() / name));
        EXPECT_EQ(CountEntries(dir.Path()), 1);
    }
    {
        auto dir = std::make_unique<TempDir>();
        fs::path folder = dir->Path() / "pasta";
        fs::create_directories(folder);
        std::string target = (folder / name).string();
        WriteFile(target, old);
        // The fault's callback removes the target's folder. The save must then report failure and
        // must not recreate the folder.
        Faulted removed({SIZE_MAX, [folder] { fs::remove_all(folder); }});
        EXPECT_FALSE(write(target)) << "a save into a removed folder was reported as a success";
        EXPECT_FALSE(fs::exists(folder)) << "the removed folder came back";
    }
    if (canFork) {
        TempDir dir;
        std::string target = dir.Write(name, old);
        // The child arms a fault that sends itself SIGKILL during the save, so none of its cleanup
        // can run. It reaches _exit only if the fault never fires.
        pid_t child = ::fork();
        if (child == 0) {
            SetSaveFaultsForTesting({SIZE_MAX, [] { ::raise(SIGKILL); }});
            write(target);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer was not killed while writing";
        EXPECT_EQ(ReadFile(target), old) << "killed writer: the old file changed";
        // The two entries are the untouched target and the temporary that the killed writer left.
        EXPECT_EQ(CountEntries(dir.Path()), 2) << "the killed writer left no temporary to clean up";
        // A later save must still succeed and must also clear away that leftover temporary.
        EXPECT_TRUE(write(target)) << "the save after a killed writer failed";
        EXPECT_NE(ReadFile(target), old);
        EXPECT_EQ(CountEntries(dir.Path()), 1) << "the killed writer's temporary is still there";
    }
}

// Keeps the fixture's full path in fileA or fileB, chosen by the row, and expects the open through
// the platform to report Loaded.
void Session::Load(int row, const std::string& fixture) {
    std::string& file = row == kSlotA ? fileA : fileB;
    file = Fixture(fixture);
    EXPECT_EQ(OpenPatternIntoSlot(*store, platform, row, file), OpenOutcome::Loaded) << fixture;
}

} // namespace zorodod::test
