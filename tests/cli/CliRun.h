// The command line run in-process as the program runs it, without a renderer: exit code, standard
// output and standard error; and a text's lines.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace zorodod::test {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

inline CliRun Zorodod(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out, err;
    int code = RunCommandLine(args, in, out, err);
    return {code, out.str(), err.str()};
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A batch's messages without the notices a title marks ("<file>: Importa Diagrama: …"), which a
// batch says of every file as its single command does: what is left are the refusals and errors.
inline std::string WithoutNotices(const std::string& messages, const std::string& title) {
    std::string kept;
    for (const auto& line : Lines(messages))
        if (line.find(": " + title + ": ") == std::string::npos) kept += line + "\n";
    return kept;
}

} // namespace zorodod::test
