// Saving that never destroys: the new content goes to a temporary file in the target's folder,
// is flushed to disk, and only then replaces the target by a rename.
#pragma once

#include <string>
#include <string_view>

namespace zorodod {

struct SaveResult {
    bool ok = false;
    std::string error;  // why it failed, with the paths, for logs; empty on success
    std::string reason; // why it failed in the user's words ("a pasta não existe"); empty on success
};

// A target that exists and is not writable is a failure; a symbolic link is written through to
// the file it names; an existing file keeps its mode. On failure the old file (or no file) stays
// as it was. A temporary left behind by a killed process is replaced by the next save.
SaveResult SaveFileSafely(const std::string& path, std::string_view bytes);

// The same without waiting for the disk: the file is complete and replaces the target by a rename,
// but reaches the disk when `SyncFiles` is called. For batches, which sync once at their end.
SaveResult SaveFileSafelyUnsynced(const std::string& path, std::string_view bytes);

// Waits until everything written to the file system of `folder` is on the disk; false when the
// system refused.
bool SyncFiles(const std::string& folder);

// Reads a whole file; false when it cannot be opened or read or is larger than `maxBytes`.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes = 64u << 20);

} // namespace zorodod
