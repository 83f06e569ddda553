// Any two SPLAT! halves end as a pattern, a named notice or a refusal, never a crash: the bytes are
// split at their first NUL into the .az and the .el (no NUL: the .az alone, an empty .el beside
// it), written into a folder of the run and read as a pair through the .el's path. A pattern made
// of what was read has finite levels within 0..1.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "ImportedPatterns.h"
#include "files/import/PatternImport.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/zorodod-fuzz-splat-XXXXXX";
        const char* made = ::mkdtemp(name);
        if (!made) std::abort();
        return std::string(made);
    }();
    return folder;
}

void Write(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t split = bytes.find('\0');
    Write(Folder() + "/x.az", bytes.substr(0, split));
    Write(Folder() + "/x.el", split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1));
    zorodod::ImportResult result = zorodod::ReadImportFile(Folder() + "/x.el");
    if (!result.recognised || (!result.file && result.error.empty())) std::abort();
    if (result.file) zorodod::fuzz::CheckPatterns(*result.file);
    return 0;
}
