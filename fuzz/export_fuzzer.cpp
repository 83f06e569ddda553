// Any typed text in every field of a conversion, and any levels, write files whose lines are those
// of the same conversion with plain fields: no text adds, removes or breaks a line, lines end only
// with CR LF, no control character but tab reaches a file, and every file reads back.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "files/import/PatternImport.h"
#include "formats/Registry.h"

namespace {

// The next field of the input: the bytes up to a 0xFF (or the end).
std::string_view Next(std::string_view& rest) {
    std::size_t end = rest.find('\xFF');
    std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

std::size_t LineCount(const std::string& bytes) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) std::abort();                // a lone LF
        if (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) std::abort(); // a lone CR
        if ((c < 0x20 && c != '\r' && c != '\n' && c != '\t') || c == 0x7f) std::abort();
        if (c == '\n') ++lines;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    zorodod::ExportSource typed;
    std::string* fields[] = {&typed.name,     &typed.maker,        &typed.frequency, &typed.gain,
                             &typed.gainUnit, &typed.polarisation, &typed.comment,   &typed.tilt};
    for (std::string* field : fields) *field = std::string(Next(rest));
    std::string_view levels = Next(rest);
    zorodod::Cut cut{};
    for (std::size_t d = 0; d < cut.size(); ++d)
        cut[d] = levels.empty() ? 1.0 : static_cast<unsigned char>(levels[d % levels.size()]) / 255.0;
    typed.horizontal = cut;
    if (levels.size() % 2 == 0) typed.vertical = cut;
    typed.elevationAbove = size % 3 == 0;
    // The same conversion with every field that holds text written plain.
    zorodod::ExportSource plain = typed;
    zorodod::ExportSource* both[] = {&plain};
    for (auto* source : both)
        // (The polarisation is written in the standard's form, or left out, whatever its text.)
        for (std::string* field : {&source->name, &source->maker, &source->frequency, &source->gain, &source->gainUnit,
                                   &source->comment, &source->tilt})
            if (!field->empty()) *field = "x";
    for (auto format :
         {zorodod::PatternFormat::Msi, zorodod::PatternFormat::Nsma, zorodod::PatternFormat::Tia,
          zorodod::PatternFormat::RadioMobile, zorodod::PatternFormat::Splat, zorodod::PatternFormat::Csv}) {
        zorodod::ExportResult written = zorodod::ExportPattern(typed, format);
        zorodod::ExportResult reference = zorodod::ExportPattern(plain, format);
        if (written.files.size() != reference.files.size()) std::abort();
        for (std::size_t i = 0; i < written.files.size(); ++i) {
            if (LineCount(written.files[i].bytes) != LineCount(reference.files[i].bytes)) std::abort();
            if (format == zorodod::PatternFormat::Splat) continue; // a half is read through its path
            zorodod::ImportResult back = zorodod::ReadImport(written.files[i].bytes);
            if (!back.file) std::abort();
        }
    }
    return 0;
}
