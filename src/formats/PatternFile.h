// A pattern as a file gives it, whatever the format: its cuts at their own angles (as fine as the
// file gives them), their plane and unit, and what the file says of the antenna. Every reader
// makes one; every writer takes the program's 361 samples of a cut.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zorodod {

// The readers: each recognises its files by their content, never by their name.
enum class ImportFormat { Tagged, Msi, RadioMobile, Splat, Csv, Edx };

// How a cut's values read.
enum class ImportUnit {
    DecibelLevel, // dB, 0 at the reference, larger is stronger (tagged "…/DB…", Radio Mobile)
    Attenuation,  // dB below the reference, larger is weaker (MSI/Planet)
    Linear,       // field level (tagged "…/LIN", SPLAT!, EDX)
};

struct ImportPoint {
    double angle = 0; // as the file gives it
    double value = 0;
};

struct ImportedCut {
    std::string frequency;    // as the file writes it ("791", "1845")
    std::string cut;          // "H" or "V" (MSI, Radio Mobile); the PATCUT text for tagged files
    std::string polarisation; // as the file writes it, "" when it says nothing
    bool vertical = false;    // an elevation cut
    ImportUnit unit = ImportUnit::DecibelLevel;
    std::vector<ImportPoint> points;
};

struct ImportedFile {
    ImportFormat format = ImportFormat::Tagged;
    std::vector<ImportedCut> cuts;
    std::string maker, model, description, patternNumber;
    std::string gain, gainUnit; // "10.00", "dBi"
    std::string tilt;           // electrical, in degrees as the file writes it
    std::string mechanicalTilt; // in degrees, when the file gives one
    // The figures the maker states, as written ("338", "-25.5"): MSI's H_WIDTH, V_WIDTH and
    // FRONT_TO_BACK, NSMA's AZWIDT, ELWIDT and FRTOBA; "" when the file says nothing.
    std::string horizontalWidth, verticalWidth, frontToBack;
    std::vector<std::string> notices; // what the file got wrong but could still be read
    std::size_t pointCount = 0;       // of every cut, as read
};

struct ImportResult {
    std::optional<ImportedFile> file;
    bool recognised = false; // false: no known format ("Formato incompativel #4")
    std::string error;       // a recognised file that cannot be read: why, with its line
    // Unrecognised: what each format missed ("não é NSMA/TIA (sem REVNUM), nem MSI/Planet (sem
    // HORIZONTAL/VERTICAL), nem Radio Mobile (7 valores; esperava 360, 541 ou 720)").
    std::string refusal;
};

// How the levels of a CSV file read: preset by the values (all within 0..1 with a maximum of 1:
// field; otherwise dB), or chosen.
enum class CsvUnits { Preset, Decibel, Attenuation, Field };

// What to take of a CSV file: its units, the angle and level columns (1-based; 0: the file's own
// two, or a planner's angle, horizontal and vertical columns), and one of its blocks of repeated
// angles (1-based; 0: the file must hold one).
struct CsvChoice {
    CsvUnits units = CsvUnits::Preset;
    int angleColumn = 0, levelColumn = 0;
    int block = 0;
    CsvChoice(CsvUnits given = CsvUnits::Preset) : units(given) {} // NOLINT: a unit alone is a choice
};

// More cuts than any real file holds (10 000 two-point cuts fit in 300 KB): such a file is refused.
inline constexpr std::size_t kMaxImportCuts = 1000;
// More points than a real file holds (a thousand cuts of a thousand points): refused, so that the
// points of a file at the read cap stay a bounded part of its size.
inline constexpr std::size_t kMaxImportPoints = 1'000'000;

// The writers.
enum class PatternFormat { Msi, Nsma, Tia, RadioMobile, Splat, Csv };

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
    // The maker's own figures, written as they are; computed from the cuts only when empty.
    std::string horizontalWidth, verticalWidth, frontToBack;
    std::string fileStem;        // the source file's name without folder and extension: a NAME when nothing else is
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

} // namespace zorodod
