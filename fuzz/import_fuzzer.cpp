// Any bytes given to the import end as recognised or not, read or refused with a message, never as
// a crash or a hang; a pattern made of what was read has finite levels with a maximum of 1.
// Built four times: any bytes (ZORODOD_IMPORT_FORMAT 0), and bytes made into each maker's format so
// that its parser is what the fuzzing explores: 1 the tagged NSMA/TIA form (a REVNUM line first),
// 2 MSI/Planet (a NAME line first), 3 Radio Mobile (the lines repeated to exactly 720), 4 CSV (a
// header row first, each level unit in turn), 5 UTF-16 (a byte-order mark first), 6 EDX (a quoted
// description and a gain first).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ImportedPatterns.h"
#include "files/import/PatternImport.h"
#include "text/TextCodec.h"

namespace {

std::string InFormat(std::string_view bytes) {
    switch (ZORODOD_IMPORT_FORMAT) {
    case 1: return "REVNUM:,TIA/EIA-804-B\r\n" + std::string(bytes);
    case 2: return "NAME fuzz\r\n" + std::string(bytes);
    case 3: {
        std::vector<std::string_view> lines = zorodod::SplitLineViews(bytes);
        if (lines.empty()) return {};
        std::string text;
        for (std::size_t i = 0; i < 720; ++i) text.append(lines[i % lines.size()]).append("\n");
        return text;
    }
    case 4: return "angulo,nivel\n" + std::string(bytes);
    case 5: return (bytes.size() % 2 ? "\xFE\xFF" : "\xFF\xFE") + std::string(bytes);
    case 6: return "'fuzz' 1.0 " + std::string(bytes);
    default: return std::string(bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes = InFormat(std::string_view(reinterpret_cast<const char*>(data), size));
    zorodod::CsvUnits units =
        ZORODOD_IMPORT_FORMAT == 4 ? static_cast<zorodod::CsvUnits>(size % 4) : zorodod::CsvUnits::Preset;
    zorodod::ImportResult result = zorodod::ReadImportBytes(std::move(bytes), units);
    if (result.file) zorodod::fuzz::CheckPatterns(*result.file);
    return 0;
}
