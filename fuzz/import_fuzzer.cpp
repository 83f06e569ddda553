// Any bytes given to the import end as recognised or not, read or refused with a message, never as
// a crash or a hang; a pattern made of what was read has finite levels with a maximum of 1.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/import/PatternImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zorodod::ImportResult result = zorodod::ReadImport(bytes);
    if (!result.file) return 0;
    for (std::size_t cut = 1; cut <= result.file->cuts.size() && cut <= 4; ++cut) {
        zorodod::ImportChoice choice;
        choice.cut = static_cast<int>(cut);
        std::optional<zorodod::ImportedPattern> pattern = zorodod::MakePattern(*result.file, choice);
        if (!pattern) continue;
        for (double level : pattern->levels)
            if (!std::isfinite(level) || level < 0 || level > 1) std::abort();
        zorodod::PointFileBytes(*pattern);
    }
    return 0;
}
