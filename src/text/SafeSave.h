// Saving that never destroys: the new content goes to a temporary file in the target's folder,
// is flushed to disk, and only then replaces the target by a rename.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorodod {

struct SaveResult {
    bool ok = false;
    std::string error;       // why it failed, with the paths, for logs; empty on success
    std::string reason;      // why it failed in the user's words ("a pasta não existe"); empty on success
    std::string notice = {}; // saved, but the old file's owner or group could not be kept: said so
    // Of several files saved together: the one that failed, and those already replaced by then.
    std::string failedPath = {};
    std::vector<std::string> replaced = {};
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

// Files that belong together (a pattern's two halves): every target is checked and every
// temporary written (and synced) first, so a failure before the renames changes none of them; the
// renames then follow back to back, under a lock on their folders that writers of other pairs
// there take too, so that concurrent writers leave one writer's files. When a rename fails, the
// result names the file that failed and those already replaced.
struct FileToSave {
    std::string path;
    std::string_view bytes;
};
SaveResult SaveFilesSafely(const std::vector<FileToSave>& files);
// The same for a batch, which syncs once at its end (see SaveFileSafelyUnsynced).
SaveResult SaveFilesSafelyUnsynced(const std::vector<FileToSave>& files);
// What a failed save of several files changed, by the files' names: "x_h.pat e x_v.pat ficaram
// como estavam", or "x_h.pat já foi substituído; x_v.pat ficou como estava".
std::string SavedFilesNote(const SaveResult& failed, const std::vector<FileToSave>& files);

// What a failed save tells the user, from the system's error number ("não há espaço no disco").
std::string SaveFailureReason(int error);
// A system error in the user's words, one table for every message ("o nome é longo demais").
std::string SystemErrorText(int error);

// Removes the temporary files that killed writers left in `folder`.
void RemoveTemporaryLeftovers(const std::string& folder);

// Waits until everything written to the file system of `folder` is on the disk; false when the
// system refused.
bool SyncFiles(const std::string& folder);

// A folder held open from a batch's start to its end: the end syncs the folder the files went
// into, even when it was moved or renamed meanwhile.
class OpenFolder {
public:
    explicit OpenFolder(const std::string& path);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    const std::string& Path() const { return path_; }
    // SyncFiles through the open folder; false (errno set) when the system refused.
    bool Sync() const;

private:
    std::string path_;
    int fd_ = -1;
    int openError_ = 0;
};

// For tests: the faults the following saves meet, until set back to none.
struct SaveFaults {
    std::size_t failWritesAfter = SIZE_MAX;      // the disk is full after so many bytes of a file
    std::function<void()> afterTemporaryCreated; // runs once the temporary file exists
    std::size_t failRenamesAfter = SIZE_MAX;     // the renames that succeed before one fails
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
