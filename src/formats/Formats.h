// Each format's own reader and writer, one file a format. Only the registry calls them: everything
// else reads and writes through it. `h` and `v` are the cuts relative to their maximum.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/PatternFile.h"
#include "formats/Writing.h"

namespace zorodod {

using writing::Writer;

// Tagged NSMA WG16.99.050 / TIA/EIA-804 files of any layout ("REVNUM:," first); NSMA one cut a
// file as the open command reads it, TIA/EIA-804-B both cuts in one.
ImportedFile ReadTagged(std::string_view text);
ExportResult WriteNsma(const ExportSource& source, const std::optional<Cut>& h, const std::optional<Cut>& v,
                       Writer& writer);
ExportResult WriteTia(const ExportSource& source, const std::optional<Cut>& h, const std::optional<Cut>& v,
                      Writer& writer);

// MSI/Planet: "KEY value" lines, HORIZONTAL n and VERTICAL n sections, attenuation in dB.
ImportedFile ReadMsi(std::string_view text);
ExportResult WriteMsi(const ExportSource& source, const std::optional<Cut>& h, const std::optional<Cut>& v,
                      Writer& writer);

// Radio Mobile: 360 or 720 lines of one dB value.
ImportedFile ReadRadioMobile(const std::vector<double>& values);
ExportResult WriteRadioMobile(const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer);

// CSV: angle and level columns; nothing (with why) for fewer than two rows of numbers.
std::optional<ImportedFile> ReadCsv(std::string_view text, const CsvChoice& choice, std::string& why);
ExportResult WriteCsv(const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer);

// SPLAT!/Signal-Server: one half's cut (false for a half with nothing in it), the pair by the path
// of either half, and the pair written.
bool ReadSplatCut(std::string_view text, bool vertical, ImportedFile& file);
bool IsSplatHalf(const std::string& path);
ImportResult ReadSplatPair(const std::string& path);
ExportResult WriteSplat(const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer);

// EDX: the azimuth pattern and the elevation cut at azimuth 0.
bool IsEdxHeader(std::string_view line);
ImportedFile ReadEdx(std::string_view text);

} // namespace zorodod
