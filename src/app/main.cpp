// Without a command, zorodod is the desktop program; with one, it runs headless on the same core.
#include <iostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && zorodod::IsCommand(arguments[0]))
        return zorodod::RunCommand(arguments, std::cout, std::cerr);
    return zorodod::RunCommand({}, std::cout, std::cerr);
}
