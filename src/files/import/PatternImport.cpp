#include "files/import/PatternImport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "files/PatternReader.h"
#include "files/SlotOpening.h"
#include "formats/Reading.h"
#include "pattern/Angles.h"
#include "pattern/Plane.h"
#include "text/NumberForms.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

using namespace reading;

namespace {

double FieldLevel(ImportUnit unit, double value) {
    switch (unit) {
    case ImportUnit::DecibelLevel: return std::pow(10.0, value / 20);
    case ImportUnit::Attenuation: return std::pow(10.0, -value / 20);
    case ImportUnit::Linear: return value;
    }
    return 0;
}

} // namespace

std::optional<ImportedPattern> MakePattern(const ImportedFile& file, const ImportChoice& choice) {
    if (choice.cut < 1 || static_cast<std::size_t>(choice.cut) > file.cuts.size()) return std::nullopt;
    const ImportedCut& cut = file.cuts[static_cast<std::size_t>(choice.cut) - 1];
    if (cut.points.empty()) return std::nullopt;
    ImportedPattern pattern;
    pattern.vertical = choice.vertical.value_or(cut.vertical);

    // Every point at its program angle, in field level; one point per angle. The file's first and
    // last angles (its smallest and largest own angle) bound the part of the circle it covers.
    std::vector<std::pair<double, double>> points;
    std::size_t ownFirst = 0, ownLast = 0;
    for (std::size_t i = 0; i < cut.points.size(); ++i) {
        if (cut.points[i].angle < cut.points[ownFirst].angle) ownFirst = i;
        if (cut.points[i].angle >= cut.points[ownLast].angle) ownLast = i;
    }
    double programFirst = 0, programLast = 0;
    for (std::size_t i = 0; i < cut.points.size(); ++i) {
        double p = ProgramAngle(file.format, cut, i, pattern.vertical, choice.elevationAbove);
        if (choice.mirror) p = Wrap360(360 - p);
        p = Wrap360(p + choice.turn);
        // Rounded to a millionth of a degree so that 180 and -180, 0 and 360 meet.
        p = std::round(p * 1e6) / 1e6;
        if (p >= 360) p -= 360;
        if (i == ownFirst) programFirst = p;
        if (i == ownLast) programLast = p;
        double level = FieldLevel(cut.unit, cut.points[i].value);
        // A level past any field (97712 dB) leaves nothing to scale by; a negative field is no level
        // (the readers refuse one, naming its line).
        if (!std::isfinite(level) || level < 0) return std::nullopt;
        points.emplace_back(p, level);
    }
    auto byAngle = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(points.begin(), points.end(), byAngle)) std::stable_sort(points.begin(), points.end(), byAngle);
    points.erase(
        std::unique(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        points.end());

    // Between any two given angles the level is interpolated; the arc between the file's last and
    // first angle is not covered when it is wider than every gap between its points.
    std::size_t n = points.size();
    auto index = [&](double angle) {
        return static_cast<std::size_t>(
            std::lower_bound(points.begin(), points.end(), std::make_pair(angle, -1.0), byAngle) - points.begin());
    };
    std::optional<std::pair<double, double>> gap;
    if (n > 2 && programFirst != programLast) {
        std::size_t first = index(programFirst), last = index(programLast);
        std::optional<std::pair<std::size_t, std::size_t>> arc; // [from, to]: neighbours going up
        if ((last + 1) % n == first) arc = std::make_pair(last, first);
        else if ((first + 1) % n == last) arc = std::make_pair(first, last);
        if (arc) {
            auto width = [&](std::size_t from) { return Wrap360(points[(from + 1) % n].first - points[from].first); };
            double widest = 0;
            for (std::size_t i = 0; i < n; ++i)
                if (i != arc->first) widest = std::max(widest, width(i));
            if (width(arc->first) > widest + 1e-9)
                gap = std::make_pair(points[arc->first].first, points[arc->second].first);
        }
    }
    for (int degree = 0; degree < 360; ++degree) {
        double level = 0;
        bool covered = false;
        if (n == 1) {
            covered = std::fabs(points[0].first - degree) < 1e-9;
            level = points[0].second;
        } else {
            // The neighbours around the circle: the last point at or before the degree, and the next.
            auto after = std::lower_bound(points.begin(), points.end(), static_cast<double>(degree),
                                          [](const auto& p, double d) { return p.first < d; });
            if (after != points.end() && after->first == degree) {
                covered = true;
                level = after->second;
            } else {
                const auto& next = after == points.end() ? points.front() : *after;
                const auto& before = after == points.begin() ? points.back() : *(after - 1);
                double from = before.first, to = next.first, at = degree;
                if (to <= from) to += 360;
                if (at < from) at += 360;
                if (!gap || before.first != gap->first) {
                    covered = true;
                    // The share of the way first: a level near the largest double times degrees would overflow.
                    level = before.second + (next.second - before.second) * ((at - from) / (to - from));
                }
            }
        }
        if (!covered) ++pattern.uncoveredDegrees;
        pattern.levels[static_cast<std::size_t>(degree)] = covered ? level : 0.0;
    }
    pattern.levels[360] = pattern.levels[0];
    double max = *std::max_element(pattern.levels.begin(), pattern.levels.end());
    if (!(max > 0) || !std::isfinite(max)) return std::nullopt;
    for (double& level : pattern.levels) level /= max;
    pattern.points.points.reserve(points.size());
    for (const auto& [angle, level] : points) pattern.points.points.push_back({angle, level / max});
    pattern.points.gap = gap;
    double fileMax = 0;
    for (const auto& point : points) fileMax = std::max(fileMax, point.second);
    pattern.removedMaximumDb = 20 * std::log10(fileMax);

    auto limited = [](const std::string& text, std::size_t length) { return Left(OneLineField(text), length); };
    std::vector<std::string> notes;
    if (!file.gain.empty()) notes.push_back("Ganho " + file.gain + " " + file.gainUnit);
    if (!file.tilt.empty()) notes.push_back("tilt " + file.tilt);
    if (!file.mechanicalTilt.empty()) notes.push_back("tilt mecânico " + file.mechanicalTilt);
    std::string additional;
    for (const auto& note : notes) additional += (additional.empty() ? "" : ", ") + note;
    pattern.identity = {FitMaker(OneLineField(file.maker), 27),
                        pattern.vertical ? "vertical" : "horizontal",
                        cut.frequency.empty() ? "" : limited(cut.frequency + " MHz", 27),
                        limited(cut.polarisation, 27),
                        "",
                        limited(file.patternNumber, 27),
                        limited(file.description, 80),
                        limited(file.model, 27),
                        limited(additional, 80)};
    return pattern;
}

namespace {

// An angle as the distance from a reference, in (-180, 180].
int Offset(int angle) {
    int d = ((angle % 360) + 360) % 360;
    return d > 180 ? d - 360 : d;
}

} // namespace

std::string OrientationHint(const ImportedFile& file, const ImportChoice& choice) {
    std::optional<ImportedPattern> pattern = MakePattern(file, choice);
    return pattern ? OrientationHint(file, *pattern) : std::string();
}

std::string OrientationHint(const ImportedFile& file, const ImportedPattern& pattern) {
    // Each cut's peak seen from its own front: azimuth 0, or the front horizon at 90.
    auto fromFront = [](const ImportedPattern& p) { return Offset(PeakDegree(p) - (p.vertical ? 90 : 0)); };
    int front = fromFront(pattern);
    bool turnedRound = std::abs(front) >= 135;
    if (turnedRound) {
        // The first cut of the other plane, as read, must be turned round too.
        bool other = false;
        for (std::size_t i = 0; i < file.cuts.size() && !other; ++i) {
            if (file.cuts[i].vertical == pattern.vertical) continue;
            ImportChoice its;
            its.cut = static_cast<int>(i) + 1;
            std::optional<ImportedPattern> cut = MakePattern(file, its);
            other = true;
            turnedRound = cut && std::abs(fromFront(*cut)) >= 135;
        }
        turnedRound = turnedRound && other;
    }
    if (turnedRound) return "os dois cortes têm o pico perto de 180°: Girar 180?";
    if (pattern.vertical && std::abs(front) > 45) {
        // The quarter turn that brings the peak nearest the front horizon, keeping the beam's tilt.
        int turn = -90 * static_cast<int>(std::lround(front / 90.0));
        return "o pico do corte vertical está " + std::to_string(std::abs(front)) + "° " +
               (front < 0 ? "acima" : "abaixo") + " do horizonte: Girar " + std::to_string(turn) + "?";
    }
    return {};
}

int PeakDegree(const ImportedPattern& pattern) {
    auto peak = std::max_element(pattern.levels.begin(), pattern.levels.end()); // the first of equal ones
    return static_cast<int>(peak - pattern.levels.begin());
}

std::vector<std::string> PatternNotices(const ImportedPattern& pattern) {
    std::vector<std::string> notices;
    std::string rounded = FormatMask(pattern.removedMaximumDb, "0.0");
    std::string sign = pattern.removedMaximumDb > 0 && rounded != "0.0" ? "+" : ""; // zero has no sign
    notices.push_back("máximo do corte: " + sign + rounded + " dB");
    if (pattern.uncoveredDegrees > 0) {
        std::string notice = "Cobertura parcial: " + std::to_string(pattern.uncoveredDegrees) + " graus sem dados";
        if (pattern.points.gap)
            notice += ", entre " + PlainNumberText(pattern.points.gap->first) + "° e " +
                      PlainNumberText(pattern.points.gap->second) + "°";
        notices.push_back(notice);
    }
    return notices;
}

std::string PointFileBytes(const ImportedPattern& pattern) {
    // Written straight into one text: the numbers are ASCII, so only the identification lines
    // decide the encoding (Windows-1252 when they fit it, UTF-8 otherwise), as for the whole file.
    std::string text;
    text.reserve(361 * 30 + 512);
    auto line = [&](std::string_view content) {
        text += content;
        text += "\r\n";
    };
    line(kOwnTag);
    line(pattern.vertical ? "criavertical" : "criahorizontal");
    for (int degree = 0; degree <= 360; ++degree) {
        AppendGeneralForm(text, degree);
        text += "\r\n";
        AppendGeneralForm(text, pattern.levels[static_cast<std::size_t>(degree)]);
        text += "\r\n";
    }
    line("");
    line("");
    std::string identity;
    for (const std::string& field : pattern.identity) identity += OneLineField(field) + "\r\n";
    return text + EncodeForFile(identity);
}

int CommandCut(const ImportedFile& file, int cut) {
    if (cut >= 1 && static_cast<std::size_t>(cut) <= file.cuts.size()) return cut;
    if (cut != 0 || file.cuts.empty()) return 0;
    for (std::size_t i = 0; i < file.cuts.size(); ++i)
        if (!file.cuts[i].vertical) return static_cast<int>(i) + 1;
    return 1;
}

std::string CutTakenText(const ImportedFile& file, int cut) {
    const ImportedCut& taken = file.cuts[static_cast<std::size_t>(cut) - 1];
    std::string text = "corte " + std::to_string(cut) + " de " + std::to_string(file.cuts.size()) + ", " +
                       (taken.vertical ? "vertical" : "horizontal");
    if (!taken.frequency.empty()) text += ", " + OneLineField(taken.frequency) + " MHz";
    return text;
}

bool LoadImportedCut(PatternStore& store, Platform& platform, int row, const ImportedFile& file,
                     const ImportChoice& choice) {
    std::optional<ImportedPattern> pattern = MakePattern(file, choice);
    if (!pattern) return false;
    if (OpenPatternBytesIntoSlot(store, platform, row, PointFileBytes(*pattern)) != OpenOutcome::Loaded) return false;
    store.SlotKind[static_cast<std::size_t>(row)] = pattern->vertical ? "ver" : "hor";
    store.SlotPoints[static_cast<std::size_t>(row)] = pattern->points; // the file's own, not the degrees written
    return true;
}

MakersOpening OpenMakersFileIntoSlot(PatternStore& store, Platform& platform, int row, const std::string& path,
                                     std::string_view bytes, int cut) {
    MakersOpening opening;
    // The program's own files are told by their first lines, before anything is copied.
    if (bytes.substr(0, std::string_view(kOwnTag).size()) == kOwnTag || ReadsAsOwnPattern(bytes)) return opening;
    ImportResult imported = ReadImportFile(path, std::string(bytes));
    if (!imported.recognised) return opening;
    opening.kind = MakersOpening::Kind::Refused;
    if (!imported.file) {
        opening.said = imported.error;
        return opening;
    }
    const ImportedFile& file = *imported.file;
    opening.notices = file.notices;
    ImportChoice choice;
    choice.cut = CommandCut(file, cut);
    if (choice.cut == 0) {
        opening.said =
            "--cut: " + std::to_string(cut) + " não é um corte (1 a " + std::to_string(file.cuts.size()) + ")";
        return opening;
    }
    if (!LoadImportedCut(store, platform, row, file, choice)) {
        opening.said = "Corte " + std::to_string(choice.cut) + ": sem valores positivos";
        return opening;
    }
    opening.kind = MakersOpening::Kind::Loaded;
    opening.said = CutTakenText(file, choice.cut);
    return opening;
}

} // namespace zorodod
