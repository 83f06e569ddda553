// The headless commands of zorodod, on the same core code as the windows.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace zorodod {

using CommandHandler = std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)>;
using CommandTable = std::map<std::string, CommandHandler>;

// The commands that need nothing but the core ("samples", "identity", "params", "create", "edx").
const CommandTable& CoreCommands();

// True when the first argument names a command (the desktop program starts otherwise).
bool IsCommand(const std::string& firstArgument, const CommandTable& commands = CoreCommands());

// Runs a command: `arguments` starts with the command's name. Returns the exit code:
// 0 success, 1 refusal, error or failed write, 2 bad usage.
int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const CommandTable& commands = CoreCommands());

inline constexpr const char* kUsage =
    "usage: zorodod [FILE_A [FILE_B]] | zorodod samples FILE | zorodod identity FILE | "
    "zorodod params FILE_A [FILE_B] | --slot-b FILE [--diag a|b|ab] | "
    "zorodod edx FILE_A [FILE_B] | --slot-b FILE --description TEXT --gain TEXT [--source a|b|ab] "
    "[--cuts 1|8|12|36|72] -o OUT [--force] | zorodod edx --gain TEXT [--description TEXT] FILE... --out-dir DIR [--force] | "
    "zorodod create --type horizontal|vertical [--unit eemax|db] [--identity \"f1|...|f9\"] POINTS -o OUT [--force] | "
    "zorodod plot FILE_A [FILE_B] | --slot-b FILE [--diag a|b|ab] [--format polar|retangular] "
    "[--scale abs|1db|3db] [--offset ANGLE | --lupa ANGLE] [--params] [--zoom N] -o OUT.png|OUT.svg|OUT.pdf [--force]";

} // namespace zorodod
