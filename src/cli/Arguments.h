// The shared vocabulary of the commands: FILE_A [FILE_B] or --slot-b FILE, named options with a
// value, and flags.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "store/PatternStore.h"

namespace zorodod {

struct ParsedArguments {
    std::vector<std::string> files;        // positional
    std::map<std::string, std::string> values; // "--diag" -> "ab", "-o" -> path
    std::set<std::string> flags;           // "--force"
    std::string error;                     // not empty: bad usage
};

// `valued` names the options that take a value; `flags` those that stand alone.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments, const std::set<std::string>& valued,
                               const std::set<std::string>& flags);

// Absolute form of a path given on the command line.
std::string AbsolutePath(const std::string& path);

// Opens the files of the command line as the open commands would: FILE_A into slot A, FILE_B into
// slot B, or `--slot-b FILE` into slot B alone. False after the reader's message when one failed.
// `fileA` and `fileB` receive the full paths of the loaded slots.
bool OpenCommandLineSlots(PatternStore& store, Platform& platform, const ParsedArguments& args,
                          std::string& fileA, std::string& fileB, std::string& usageError);

// The output rule: an existing OUT needs --force. False (and the message on `error`) otherwise.
bool OutputAllowed(const std::string& path, bool force, std::string& error);

} // namespace zorodod
