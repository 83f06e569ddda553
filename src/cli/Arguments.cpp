#include "cli/Arguments.h"

#include <filesystem>

#include "files/SlotOpening.h"

namespace zorodod {

ParsedArguments ParseArguments(const std::vector<std::string>& arguments, const std::set<std::string>& valued,
                               const std::set<std::string>& flags) {
    ParsedArguments parsed;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (valued.count(a)) {
            if (i + 1 >= arguments.size()) {
                parsed.error = a + " needs a value";
                return parsed;
            }
            parsed.values[a] = arguments[++i];
        } else if (flags.count(a)) {
            parsed.flags.insert(a);
        } else if (a.size() > 1 && a[0] == '-') {
            parsed.error = "unknown option " + a;
            return parsed;
        } else {
            parsed.files.push_back(a);
        }
    }
    return parsed;
}

std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.string();
}

bool OpenCommandLineSlots(PatternStore& store, Platform& platform, const ParsedArguments& args, std::string& fileA,
                          std::string& fileB, std::string& usageError) {
    auto slotB = args.values.find("--slot-b");
    if (slotB != args.values.end()) {
        if (!args.files.empty()) {
            usageError = "--slot-b takes the place of FILE_A [FILE_B]";
            return false;
        }
        fileB = AbsolutePath(slotB->second);
        return OpenPatternIntoSlot(store, platform, kSlotB, fileB) == OpenOutcome::Loaded;
    }
    if (args.files.empty() || args.files.size() > 2) {
        usageError = "give FILE_A [FILE_B] or --slot-b FILE";
        return false;
    }
    fileA = AbsolutePath(args.files[0]);
    if (OpenPatternIntoSlot(store, platform, kSlotA, fileA) != OpenOutcome::Loaded) return false;
    if (args.files.size() == 2) {
        fileB = AbsolutePath(args.files[1]);
        if (OpenPatternIntoSlot(store, platform, kSlotB, fileB) != OpenOutcome::Loaded) return false;
    }
    return true;
}

bool OutputAllowed(const std::string& path, bool force, std::string& error) {
    std::error_code ec;
    if (!force && std::filesystem::exists(path, ec)) {
        error = "O arquivo " + path + " já existe (use --force para substituí-lo)";
        return false;
    }
    return true;
}

} // namespace zorodod
