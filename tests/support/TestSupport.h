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

// A fresh store and scripted platform, with the open command's path for the slots.
struct Session {
    std::unique_ptr<PatternStore> store = std::make_unique<PatternStore>();
    ScriptedPlatform platform;
    std::string fileA, fileB;

    // Opens a fixture into a slot as the open command does; fails the test when it does not load.
    void Load(int row, const std::string& fixture);
};

} // namespace zorodod::test
