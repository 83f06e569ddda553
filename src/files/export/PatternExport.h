// A pattern given back in the formats planners read: MSI/Planet, NSMA (one cut, as the open command
// reads it), TIA/EIA-804-B, Radio Mobile, SPLAT!/Signal-Server and CSV. Each writer is the mirror
// of the import's reader of its format: what one writes, the other reads back to the same samples
// within the format's precision (two decimals of dB, four of field).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zorodod {

enum class PatternFormat { Msi, Nsma, Tia, RadioMobile, Splat, Csv };

// "msi", "nsma", "tia", "ant", "splat", "csv" as the command line names them; nothing for another.
std::optional<PatternFormat> PatternFormatNamed(const std::string& name);
// The extension of the (first) file: ".msi", ".pat", ".adf", ".ant", ".az", ".csv".
const char* ExportExtension(PatternFormat format);
// The format's name as messages give it: "MSI/Planet", "NSMA", "TIA/EIA-804-B", …
const char* PatternFormatName(PatternFormat format);

// A cut in the program's convention: 361 field levels for 0°..360° (any scale: the writers divide
// by the maximum); a vertical cut has its front horizon at 90°, below it above 90°.
using Cut = std::array<double, 361>;

struct ExportSource {
    std::optional<Cut> horizontal, vertical;
    std::string name;         // the model ("SV460-SF2SNM_0890")
    std::string maker;        // "Sinclair Technologies Inc."
    std::string frequency;    // in MHz, a number as text ("890", "98.1"); "" when unknown
    std::string gain;         // a number as text ("15.0"); "" when unknown
    std::string gainUnit;     // "dBd" or "dBi"
    std::string tilt;         // electrical, degrees, positive down; "" when unknown
    std::string polarisation; // as given ("Vertical", "V/V")
    std::string comment;
    bool elevationAbove = false; // TIA: positive elevation above the horizon (the other sign)
};

struct ExportedFile {
    std::string suffix; // what replaces OUT's extension: ".msi"; "_h.pat" and "_v.pat"; ".az" and ".el"
    std::string bytes;
};

struct ExportResult {
    std::vector<ExportedFile> files;
    std::vector<std::string> notices; // what was missing, floored or written flat
    std::string error;                // nothing to write: why
};

// The files of `source` in `format`.
ExportResult ExportPattern(const ExportSource& source, PatternFormat format);

// The path of each file: OUT itself for a format of one file; beside it for two ("x.az" and
// "x.el"; NSMA or CSV with both cuts: "x_h.pat" and "x_v.pat").
std::string ExportPath(const std::string& out, const ExportedFile& file, std::size_t fileCount);

} // namespace zorodod
