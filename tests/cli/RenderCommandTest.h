// The command line run as the program runs it, with the Qt renderer, in a temporary folder.
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "app/ChartRendering.h"
#include "cli/CommandLine.h"
#include "support/TestSupport.h"

namespace zorodod::test {

inline const std::string kPatterns = Fixture("patterns/");

class RenderCommandTest : public ::testing::Test {
protected:
    int Run(const std::vector<std::string>& args, std::string& out, std::string& err) {
        std::istringstream in;
        std::ostringstream o, e;
        QtChartRenderer renderer;
        int code = RunCommandLine(args, in, o, e, &renderer);
        out = o.str();
        err = e.str();
        return code;
    }
    std::string Write(const std::string& name, const std::string& bytes) { return temp.Write(name, bytes); }
    static std::string Read(const std::string& path) { return ReadFile(path); }
    TempDir temp;
    const std::filesystem::path& dir = temp.Path();
};

} // namespace zorodod::test
