// Other makers' pattern files, read into cuts and turned into the program's own point files:
// tagged NSMA WG16.99.050 / TIA/EIA-804 files of any layout, MSI/Planet files (.msi, .pln, .txt)
// and Radio Mobile .ant files. The format is recognised from the content, never from the name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "store/PatternStore.h"

namespace zorodod {

enum class ImportFormat { Tagged, Msi, RadioMobile, Splat, Csv };

// The format's name as messages give it: "NSMA/TIA", "MSI/Planet", "Radio Mobile", "SPLAT!", "CSV".
const char* ImportFormatName(ImportFormat format);

// How a cut's values read.
enum class ImportUnit {
    DecibelLevel, // dB, 0 at the reference, larger is stronger (tagged "…/DB…", Radio Mobile)
    Attenuation,  // dB below the reference, larger is weaker (MSI/Planet)
    Linear,       // field level (tagged "…/LIN")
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
    std::string gain, gainUnit;       // "10.00", "dBi"
    std::string tilt;                 // electrical, in degrees as the file writes it
    std::string mechanicalTilt;       // in degrees, when the file gives one
    std::vector<std::string> notices; // what the file got wrong but could still be read
    std::size_t pointCount = 0;       // of every cut, as read
};

struct ImportResult {
    std::optional<ImportedFile> file;
    bool recognised = false; // false: no known format ("Formato incompativel #4")
    std::string error;       // a recognised file that cannot be read: why, with its line
    // Unrecognised: what each format missed ("não é NSMA/TIA (sem REVNUM), nem MSI/Planet (sem
    // HORIZONTAL/VERTICAL), nem Radio Mobile (7 valores; esperava 360 ou 720)").
    std::string refusal;
};

// How the levels of a CSV file read: preset by the values (all within 0..1 with a maximum of 1:
// field; otherwise dB), or chosen.
enum class CsvUnits { Preset, Decibel, Attenuation, Field };
// "db", "attenuation", "field" as the command line names them; anything else is the preset.
CsvUnits CsvUnitsNamed(const std::string& name);

// More cuts than any real file holds (10 000 two-point cuts fit in 300 KB): such a file is refused.
inline constexpr std::size_t kMaxImportCuts = 1000;
// More points than a real file holds (a thousand cuts of a thousand points): refused, so that the
// points of a file at the read cap stay a bounded part of its size.
inline constexpr std::size_t kMaxImportPoints = 1'000'000;

// Recognises and reads a file's bytes: UTF-8 or Windows-1252, or UTF-16 with its byte-order mark;
// any line ends. A file whose numbers use the comma only as their decimal mark ("-6,3") reads as
// if written with points; a tagged file, whose commas separate fields, never does.
ImportResult ReadImport(std::string_view bytes);
// The same, taking the bytes over: the text is made from them in place where it can.
ImportResult ReadImportBytes(std::string&& bytes, CsvUnits units = CsvUnits::Preset);

// A file by its path: a SPLAT! pair by its stem (".az" horizontal as cut 1, ".el" vertical as cut 2;
// either one given finds the other), any other file by its content, CSV last.
ImportResult ReadImportFile(const std::string& path, CsvUnits units = CsvUnits::Preset);
// The same for a file whose bytes were read already (a SPLAT! half still reads its pair by the path).
ImportResult ReadImportFile(const std::string& path, std::string&& bytes, CsvUnits units = CsvUnits::Preset);

// The names the two halves of a SPLAT! pair may have beside `path` (".az" and ".el" in either
// case); nothing when `path` is not a half.
std::vector<std::string> SplatHalfPaths(const std::string& path);

// The refusal of a file of no known format.
inline constexpr const char* kImportRefusal1 = "Formato incompativel #4";
inline constexpr const char* kImportRefusal2 = "! importação !";

// What to make of one cut.
struct ImportChoice {
    int cut = 1;                  // 1-based
    std::optional<bool> vertical; // the type to write; by default the cut's own
    bool elevationAbove = false;  // a tagged vertical cut: positive elevation above the horizon
    bool mirror = false;          // "&Espelhar": p -> 360 - p
    int turn = 0;                 // "&Girar": p -> p + turn, whole degrees
};

// A cut as the program holds a pattern: 361 field levels (E/Emax, maximum 1) for 0°..360°, the
// angles in the program's convention (a vertical pattern has its front horizon at 90°).
struct ImportedPattern {
    bool vertical = false;
    std::array<double, 361> levels{};
    double removedMaximumDb = 0; // the cut's maximum, in dB of the file's own scale
    int uncoveredDegrees = 0;    // whole degrees no source point reaches
    std::array<std::string, 9> identity;
};

// The program's angle of a point of a cut, before mirroring and turning.
double ProgramAngle(ImportFormat format, const ImportedCut& cut, std::size_t index, bool vertical, bool elevationAbove);

// Resamples a cut to whole degrees by angle value: duplicates keep one, linear interpolation in
// field level between the neighbouring points around the circle, degrees in a gap wider than the
// cut's own spacing stay 0 and are counted. Nothing when the cut has no positive level.
std::optional<ImportedPattern> MakePattern(const ImportedFile& file, const ImportChoice& choice);

// The first whole degree at the pattern's maximum.
int PeakDegree(const ImportedPattern& pattern);

// What the orientation of a cut suggests fixing, or "": a vertical cut whose peak lies more than
// 45° from the front horizon ("o pico do corte vertical está 90° acima do horizonte: Girar 90?"),
// or a file whose horizontal and vertical cuts both peak within 45° of 180° from their front
// ("os dois cortes têm o pico perto de 180°: Girar 180?"). Judged on the pattern as `choice` makes it.
std::string OrientationHint(const ImportedFile& file, const ImportChoice& choice);
// The same, for the pattern `choice` already made of one of the file's cuts.
std::string OrientationHint(const ImportedFile& file, const ImportedPattern& pattern);

// The notices of an import ("máximo do corte: +10.0 dB", a maximum that rounds to zero "0.0 dB", "Cobertura parcial:
// 179 graus sem dados").
std::vector<std::string> PatternNotices(const ImportedPattern& pattern);

// The own point file of a pattern: every whole degree a point, then the nine identification lines.
std::string PointFileBytes(const ImportedPattern& pattern);

// The cut a command takes of a maker's file (1-based): `cut` when it is one of the file's, else
// (when 0) its first horizontal cut, or its first cut; 0 when there is none.
int CommandCut(const ImportedFile& file, int cut = 0);

// "corte 1 de 2, horizontal, 890 MHz": which cut of a file a command took.
std::string CutTakenText(const ImportedFile& file, int cut);

// Opening a file into slot A or B as every command and the open command do: a maker's file (any
// format the import reads, not the program's own) gives cut `cut` (1-based), or when 0 its first
// horizontal cut (else its first), loaded as the point file its import would write.
struct MakersOpening {
    enum class Kind {
        NotAMakersFile, // the program's own reader is the one to read it
        Loaded,         // `said` is the cut taken: "corte 1 de 2, horizontal, 890 MHz"
        Refused,        // `said` is why (the import's error, a cut that is not there, no positive level)
    } kind = Kind::NotAMakersFile;
    std::string said;
    std::vector<std::string> notices; // what reading the file noticed
};
MakersOpening OpenMakersFileIntoSlot(PatternStore& store, Platform& platform, int row, const std::string& path,
                                     std::string_view bytes, int cut = 0);

// Loads cut `choice.cut` of a maker's file into slot A or B as the program's own point file of
// its plane, exactly as importing it and opening the point file would; the slot then says its
// plane ("hor" or "ver") whatever its file's name. False when the cut has no positive level.
bool LoadImportedCut(PatternStore& store, Platform& platform, int row, const ImportedFile& file,
                     const ImportChoice& choice);

} // namespace zorodod
