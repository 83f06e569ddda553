// The command line on any argument vector (the bytes split at NUL): it answers with an exit code of
// 0, 1 or 2, and bad usage is one line. It runs in a folder of its own holding a few pattern files,
// and arguments that could reach outside it (a "/" or a "~") are not tried.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/CommandLine.h"

namespace {

void EnterOwnFolder() {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("zorodod-fuzz-cli-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* name : {"quadrants.hor", "sector.ver", "nsma73.pat", "optimised.hor"})
        fs::copy_file(fs::path(ZORODOD_FIXTURES) / "patterns" / name, folder / name,
                      fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(ZORODOD_FIXTURES) / "real" / "msi_Linki_Kabarga_2400.msi", folder / "linki.msi",
                  fs::copy_options::overwrite_existing);
    fs::current_path(folder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool entered = (EnterOwnFolder(), true);
    (void)entered;
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size && arguments.size() <= 16; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '/' || c == '~') return 0;
        if (c == '\0') arguments.emplace_back();
        else arguments.back() += c;
    }
    std::istringstream in("0 1\n180 0.5\n360 1\n");
    std::ostringstream out, err;
    int code = zorodod::RunCommandLine(arguments, in, out, err);
    if (code < 0 || code > 2) std::abort();
    if (code == 2 && !err.str().empty()) {
        std::string text = err.str();
        if (text.find('\n') != text.size() - 1) std::abort(); // one line
    }
    return 0;
}
