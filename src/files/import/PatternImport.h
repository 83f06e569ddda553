// Other makers' pattern files turned into the program's own point files and loaded into slots:
// a cut of what a format's reader gives, resampled to whole degrees.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/PatternFile.h"
#include "formats/Registry.h"
#include "pattern/CutPoints.h"
#include "platform/Platform.h"
#include "store/PatternStore.h"

namespace zorodod {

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
    CutPoints points;            // the cut at its own angles (the program's), E/Emax like `levels`
    std::array<std::string, 9> identity;
};

// Resamples a cut to whole degrees by angle value: duplicates keep one, linear interpolation in
// field level between any two neighbouring points around the circle, however far apart. Only the
// arc between the file's last and first angle can be uncovered, when it is wider than every gap
// between the file's points: its degrees stay 0 and are counted. Nothing when the cut has no
// positive level.
std::optional<ImportedPattern> MakePattern(const ImportedFile& file, const ImportChoice& choice);

// The first whole degree at the pattern's maximum.
int PeakDegree(const ImportedPattern& pattern);

// What the orientation of a cut suggests fixing, or "": a vertical cut whose peak lies more than
// 45° from the front horizon, turned by the multiple of 90° that brings it nearest the horizon so
// that the beam keeps its tilt ("o pico do corte vertical está 92° acima do horizonte: Girar 90?"),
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
