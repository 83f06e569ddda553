// The headless commands of zorodod, on the same core code as the windows.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zorodod {

// True when the first argument names a command (the desktop program starts otherwise).
bool IsCommand(const std::string& firstArgument);

// Runs a command: `arguments` starts with the command's name. Returns the exit code:
// 0 success, 1 refusal or error, 2 bad usage.
int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace zorodod
