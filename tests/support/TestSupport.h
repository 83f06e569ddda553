// What every test file needs around the code under test: fixture paths, file reading, a temporary
// folder of its own, and a session (a fresh store, a scripted platform, the slots' file names).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "store/PatternStore.h"
#include "support/ScriptedPlatform.h"

namespace zorodod::test {

// The full path of a fixture: "patterns/quadrants.hor", "real/SOURCES.md".
std::string Fixture(const std::string& relative);

// The whole file; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& bytes);
// The whole file, or "" when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// A folder of the running test, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    // The path of `name` in the folder, written with `bytes` when they are given.
    std::string File(const std::string& name) const;
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// Writes through `write` (given a path, true on success) to a symbolic link whose target is a file
// of mode 0600, and checks what every save of the program keeps: the link stays a link, its target
// holds the new bytes and keeps its mode, and no temporary file is left beside it.
void ExpectSavedThroughLinkKeepingMode(const std::function<bool(const std::string& path)>& write);

// Runs `write` (given a path ending in `name`, true when it reports success) against the faults a
// save can meet, each in a fresh folder holding an old file at that path, and checks that the
// writer reports the failure, the old file keeps every byte (or what stood there stays what it
// was) and no temporary file is left:
// - a full disk: the save's write fails after one byte; and, when the test command mounted one
//   (ZORODOD_FULL_DISK), a real full file system;
// - a read-only folder and a read-only file (permissions; as root, the read-only file system the
//   test command mounted, ZORODOD_READONLY_DIR, which holds a file `name` already);
// - a folder, a named pipe, or a link to a device where the file should go: refused, never replaced;
// - the folder removed while the temporary is being written;
// - with `canFork`, the writer killed while writing: the old file stays, and the next save of that
//   file succeeds and removes the killed writer's temporary.
void ExpectWriterSurvivesFaults(const std::string& name, const std::function<bool(const std::string& path)>& write,
                                bool canFork = true);

// A fresh store and scripted platform, with the open command's path for the slots.
struct Session {
    std::unique_ptr<PatternStore> store = std::make_unique<PatternStore>();
    ScriptedPlatform platform;
    std::string fileA, fileB;

    // Opens a fixture into a slot as the open command does; fails the test when it does not load.
    void Load(int row, const std::string& fixture);
};

} // namespace zorodod::test
