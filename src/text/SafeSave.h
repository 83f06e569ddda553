// Saving that never destroys: the new content goes to a temporary file in the target's folder,
// is flushed to disk, and only then replaces the target by a rename.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zorodod {

struct SaveResult {
    bool ok = false;
    std::string error;       // why it failed, with the paths, for logs; empty on success
    std::string reason;      // why it failed in the user's words ("a pasta não existe"); empty on success
    std::string notice = {}; // saved, but the old file's owner or group could not be kept: said so
};

// A target that exists and is not writable, or is not a regular file (a folder, a pipe, a device),
// is a failure; a symbolic link is written through to the file it names; an existing file keeps
// its mode. The temporary file is created exclusively under a name of this writer's own (never
// through a link), so writers of the same file do not disturb each other: each one whose rename
// succeeded saved its bytes. On failure the old file (or no file) stays as it was and the
// temporary is removed; one left behind by a killed writer is removed by the next save of that file.
SaveResult SaveFileSafely(const std::string& path, std::string_view bytes);

// The same without waiting for the disk: the file is complete and replaces the target by a rename,
// but reaches the disk when `SyncFiles` is called. For batches, which sync once at their end and
// remove killed writers' leftovers of the whole folder once at their start.
SaveResult SaveFileSafelyUnsynced(const std::string& path, std::string_view bytes);

// What a failed save tells the user, from the system's error number ("não há espaço no disco").
std::string SaveFailureReason(int error);
// A system error in the user's words, one table for every message ("o nome é longo demais").
std::string SystemErrorText(int error);

// Removes the temporary files that killed writers left in `folder`.
void RemoveTemporaryLeftovers(const std::string& folder);

// Waits until everything written to the file system of `folder` is on the disk; false when the
// system refused.
bool SyncFiles(const std::string& folder);

// For tests: the faults the following saves meet, until set back to none.
struct SaveFaults {
    std::size_t failWritesAfter = SIZE_MAX;      // the disk is full after so many bytes of a file
    std::function<void()> afterTemporaryCreated; // runs once the temporary file exists
};
void SetSaveFaultsForTesting(SaveFaults faults);

// Reads a whole file; false when it cannot be opened or read or is larger than `maxBytes`.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes = 64u << 20);

// Why `ReadWholeFile` fails on `path`, in the user's words ("o arquivo não existe"); empty when
// the file can be read.
std::string ReadFailureReason(const std::string& path, std::size_t maxBytes = 64u << 20);
// The same, keeping what was read: empty with the file's bytes in `bytes`, or the reason.
std::string ReadFileOrReason(const std::string& path, std::string& bytes, std::size_t maxBytes = 64u << 20);

} // namespace zorodod
