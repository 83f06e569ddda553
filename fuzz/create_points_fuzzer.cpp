// The create command's points on any bytes, given on standard input: it ends with a file written
// or a refusal with its line number, never a crash or a hang. The file goes to a folder of its own.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "cli/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // In memory when the machine has it: every run saves (and syncs) a file.
    static const std::string out =
        ((std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                    : std::filesystem::temp_directory_path()) /
         ("zorodod-fuzz-create-" + std::to_string(::getpid()) + ".hor"))
            .string();
    // Taken away when the fuzzer ends, so that runs leave nothing behind in memory.
    static const struct Remover {
        std::string path;
        ~Remover() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } remover{out};
    for (const char* type : {"horizontal", "vertical"}) {
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
        std::ostringstream o, e;
        int code = zorodod::RunCommandLine(
            {"create", "--type", type, "--unit", size % 2 ? "db" : "eemax", "-", "-o", out, "--force"}, in, o, e);
        if (code != 0 && code != 1) std::abort();
        if (code == 1 && e.str().empty()) std::abort(); // a failure always says why
    }
    return 0;
}
