/*
 * Gathers what a conversion writes into one ExportSource, either from store slots (AddSlot) or
 * from the cuts of an imported file (AddImportedCuts, which calls AddImportedNames). Text fields
 * go through Keep, so the first caller to supply a value wins and later slots or files only fill
 * blanks. A plane's cut, by contrast, is replaced by each new cut of that plane. The calling order
 * therefore decides which names survive and, for SPLAT! files, whether a horizontal cut is already
 * there to complete the vertical one; SetGain overrides the gain whatever was gathered.
 */
#include "files/export/ExportSources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "files/SlotOpening.h"
#include "pattern/Gain.h"
#include "pattern/PatternAnalysis.h"
#include "pattern/Plane.h"
#include "text/NumberForms.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

// The first number in a text ("98.1 MHz" -> "98.1"), or "".
std::string FirstNumber(const std::string& text) {
    // A minus sign directly before the first digit is kept, and the number then runs over digits
    // and dots only. So "-3.5 dB" gives "-3.5", while ".5" gives "5".
    std::size_t start = text.find_first_of("0123456789");
    if (start == std::string::npos) return {};
    if (start > 0 && text[start - 1] == '-') --start;
    std::size_t end = start + 1;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
    return text.substr(start, end - start);
}

// "<number> dBd" or "<number>dBi" inside a text.
bool FindGain(const std::string& text, std::string& gain, std::string& unit) {
    // The unit is searched for in a lower-cased copy, and the number is read from the original
    // text at the same offsets. Only the first "dbd" is tried, then the first "dbi", so a text
    // naming both yields the dBd one. Example: "Ganho 15.0 dBd" finds "dbd" at 11, steps back over
    // the space to 10 and over "15.0" to 6, giving gain "15.0".
    std::string lower = ToLowerAscii(text);
    for (const char* u : {"dbd", "dbi"}) {
        std::size_t at = lower.find(u);
        if (at == std::string::npos) continue;
        std::size_t end = at;
        while (end > 0 && text[end - 1] == ' ') --end;
        std::size_t start = end;
        while (start > 0 && (std::isdigit(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '.' ||
                             text[start - 1] == '-'))
            --start;
        // If nothing stands before the unit, or ParseWholeNumber refuses the text, the search
        // moves on to the next unit instead of failing.
        if (start == end || !ParseWholeNumber(text.substr(start, end - start))) continue; // "----- dBd" is no gain
        gain = text.substr(start, end - start);
        unit = std::string(u) == "dbd" ? "dBd" : "dBi";
        return true;
    }
    return false;
}

// The number after "tilt " in a text ("Ganho 15 dBd, tilt 4" -> "4").
std::string FindTilt(const std::string& text) {
    std::size_t at = ToLowerAscii(text).find("tilt ");
    // The match ignores case and only the 12 characters after "tilt " are scanned, so "TILT 4"
    // also gives "4". A tilt with no digit in that window gives "".
    return at == std::string::npos ? std::string() : FirstNumber(text.substr(at + 5, 12));
}

// Fills a field only while it is empty, so the first non-empty value stays.
void Keep(std::string& field, const std::string& value) {
    if (field.empty()) field = value;
}

} // namespace

void AddSlot(ExportSource& source, const PatternStore& store, int slot, const std::string& fileName) {
    std::string extension = SlotExtension(store, slot, fileName);
    bool vertical = extension == "ver" || (extension == "pat" && IsVerticalCutName(store.IdentityFields(slot, 2)));
    Cut cut{};
    // Sample columns are 1-based: degree d is column d + 1, so degrees 0..360 read columns 1..361.
    for (std::size_t d = 0; d <= 360; ++d) cut[d] = store.PatternSamples(slot, static_cast<int>(d) + 1).Number();
    (vertical ? source.vertical : source.horizontal) = cut;
    Keep(source.maker, store.IdentityFields(slot, 1));
    Keep(source.name, store.IdentityFields(slot, 8));
    Keep(source.frequency, FirstNumber(store.IdentityFields(slot, 3)));
    Keep(source.polarisation, store.IdentityFields(slot, 4));
    Keep(source.comment, store.IdentityFields(slot, 7));
    if (source.gain.empty()) FindGain(store.IdentityFields(slot, 9), source.gain, source.gainUnit);
    Keep(source.tilt, FindTilt(store.IdentityFields(slot, 9)));
    // The file name without its folder and last extension: "dir/Painel.PAT" gives "Painel".
    Keep(source.fileStem, std::filesystem::path(fileName).stem().string());
}

AddedCuts AddImportedCuts(ExportSource& source, const ImportedFile& file, int hCut, int vCut, bool elevationAbove) {
    AddedCuts added;
    std::string frequencies[2]; // of the horizontal and the vertical cut taken
    // Horizontal is taken before vertical, so the SPLAT! vertical cut below can use a horizontal
    // cut from this same file.
    for (bool vertical : {false, true}) {
        int wanted = vertical ? vCut : hCut;
        // A cut number outside 1..size stops at once with an error. A horizontal cut already
        // placed in the source on the first pass stays there.
        if (wanted && (wanted < 1 || static_cast<std::size_t>(wanted) > file.cuts.size())) {
            added.error = std::string(vertical ? "--v-cut: " : "--h-cut: ") + std::to_string(wanted) +
                          " não é um corte (1 a " + std::to_string(file.cuts.size()) + ")";
            return added;
        }
        int n = wanted;
        // With no number asked for, the first cut whose plane matches is taken. A number that was
        // asked for is used as this plane, whatever the cut's own flag says.
        for (std::size_t i = 0; i < file.cuts.size() && !n; ++i)
            if (file.cuts[i].vertical == vertical) n = static_cast<int>(i) + 1;
        // A file with no cut of this plane, or one that MakePattern cannot build, adds nothing and
        // no notice for that plane.
        if (!n) continue;
        const ImportedCut& cut = file.cuts[static_cast<std::size_t>(n - 1)];
        ImportChoice choice;
        choice.cut = n;
        choice.vertical = vertical;
        // The elevation sense is passed on only for Tagged files.
        choice.elevationAbove = elevationAbove && file.format == ImportFormat::Tagged;
        std::optional<ImportedPattern> pattern = MakePattern(file, choice);
        if (!pattern) continue;
        Cut levels{};
        std::copy(pattern->levels.begin(), pattern->levels.end(), levels.begin());
        // SPLAT! applies its elevation pattern at every azimuth: behind the antenna the vertical
        // cut is the .el times the horizontal level at 180°, where the .el reaches.
        int filled = 0;
        // The back half is filled only when a horizontal cut is present and its level at 0° is
        // positive, which keeps the ratio defined. Example: levels 1.0 at 0° and 0.1 at 180° give
        // back = 0.1, so an empty sample at p = 200 becomes 0.1 times the .el field at 160.
        if (vertical && file.format == ImportFormat::Splat && source.horizontal && (*source.horizontal)[0] > 0) {
            double back = (*source.horizontal)[180] / (*source.horizontal)[0];
            for (int p = 181; p < 360; ++p) {
                int front = 360 - p; // the same elevation in front: 270 - p below the horizon is 90 + (270 - p)
                // Only samples still at zero are filled, and only when the points report a gap and
                // hold a field at the mirrored angle.
                if (levels[static_cast<std::size_t>(p)] == 0 && pattern->points.gap &&
                    FieldAt(pattern->points, front)) {
                    levels[static_cast<std::size_t>(p)] = *FieldAt(pattern->points, front) * back;
                    ++filled;
                }
            }
            // Degree 360 repeats degree 0, as every cut does, and the filled degrees no longer
            // count as uncovered.
            levels[360] = levels[0];
            pattern->uncoveredDegrees -= filled;
        }
        (vertical ? source.vertical : source.horizontal) = levels;
        frequencies[vertical ? 1 : 0] = FirstNumber(cut.frequency);
        AddImportedNames(source, file, cut);
        for (const auto& notice : PatternNotices(*pattern))
            if (notice.rfind("Cobertura", 0) == 0 && !filled) added.notices.push_back(notice);
        if (filled && pattern->uncoveredDegrees > 0)
            added.notices.push_back("Cobertura parcial: " + std::to_string(pattern->uncoveredDegrees) +
                                    " graus sem dados");
        if (filled)
            added.notices.push_back("O .el vale em todos os azimutes: atrás da antena, o corte vertical é o .el vezes "
                                    "o nível do azimute 180°");
        // A cut whose maximum lies below the file's reference (the peak off this cut, or a
        // cross-polar cut) is written reaching it: said, since the gain then claims more.
        if (cut.unit != ImportUnit::Linear && pattern->removedMaximumDb <= -0.005)
            added.notices.push_back(std::string(vertical ? "Corte vertical" : "Corte horizontal") + ": o máximo fica " +
                                    FormatMask(-pattern->removedMaximumDb, "0.00") +
                                    " dB abaixo da referência do arquivo (o ganho); escrito a 0 dB, o ganho passa a "
                                    "valer para o máximo deste corte");
    }
    // The frequencies are compared as text, and only when both planes were taken with a frequency,
    // so "98.1" against "98.10" is also reported.
    if (!frequencies[0].empty() && !frequencies[1].empty() && frequencies[0] != frequencies[1])
        added.notices.push_back("Os cortes são de frequências diferentes: " + frequencies[0] + " MHz (horizontal) e " +
                                frequencies[1] + " MHz (vertical)");
    return added;
}

void AddImportedNames(ExportSource& source, const ImportedFile& file, const ImportedCut& cut) {
    Keep(source.frequency, FirstNumber(cut.frequency));
    Keep(source.polarisation, cut.polarisation);
    Keep(source.maker, file.maker);
    Keep(source.name, file.model);
    Keep(source.comment, file.description);
    // Gain and unit are taken as a pair, and only when no gain is held yet, even if the file's
    // gain is empty.
    if (source.gain.empty()) {
        source.gain = file.gain;
        source.gainUnit = file.gainUnit;
    }
    Keep(source.tilt, file.tilt);
    Keep(source.horizontalWidth, file.horizontalWidth);
    Keep(source.verticalWidth, file.verticalWidth);
    Keep(source.frontToBack, file.frontToBack);
}

bool SetGain(ExportSource& source, const std::string& typed) {
    std::optional<Gain> gain = ReadGain(typed);
    if (!gain) return false;
    // Unlike Keep, this overwrites the held gain and unit. ReadGain decides the unit, and the text
    // stays as typed.
    source.gain = gain->text; // as typed: "8.50" stays "8.50"
    source.gainUnit = gain->unit == GainUnit::Dbi ? "dBi" : "dBd";
    return true;
}

} // namespace zorodod
