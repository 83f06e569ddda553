// The command line of zorodod: one declaration of every command and option (the help text comes
// from it), on the same core code as the windows. Nothing here starts Qt: "--help", "--version"
// and every command but the two that render run without a display.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/ChartRenderer.h"

namespace zorodod {

// True when the arguments are for the command line (a command, or an option such as --help);
// false when they start the desktop program (nothing, or the files to open).
bool IsCommandLine(const std::vector<std::string>& arguments);

// Runs the command line; `arguments` exclude the program's name. `renderer` turns drawings into
// files for "plot" and "print"; without one they fail. Returns the exit code: 0 success,
// 1 refusal, error or failed write, 2 bad usage (its reason on one line of stderr).
int RunCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err,
                   ChartRenderer* renderer = nullptr);

// The names of the commands, in the order the help lists them.
const std::vector<std::string>& CommandNames();

} // namespace zorodod
