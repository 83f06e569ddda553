#include "files/PatternReader.h"
#include "pattern/Angles.h"
#include "pattern/Plane.h"
#include "store/StateNames.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "store/SampleTransforms.h"
#include "text/NumberForms.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file's lines, read in order as they are needed (a file's layout bounds how many a reader
// takes, whatever follows them); reading past the last line is an error. The lines are views into
// the decoded text, which the source keeps. Lines end at CR LF, CR or LF; a final line end adds
// no empty line.
class LineSource {
public:
    explicit LineSource(std::string text) : text_(std::move(text)), lines_(text_) {}
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;
    bool AtEnd() const { return lines_.AtEnd(); }
    std::string_view Next() {
        std::string_view line;
        if (!lines_.Next(line))
            throw ReadError("line " + std::to_string(lines_.Number() + 1) + " read past the end of the file");
        return line;
    }

private:
    std::string text_;
    LineCursor lines_;
};

// The weight of a catalogue position: the catalogue files of this program hold plain levels.
double CatalogueWeight(int /*position*/) { return 1.0; }

// Nearest whole column, a half going up.
int NearestColumn(double column) {
    if (!std::isfinite(column) || std::fabs(column) > 1e6) throw ReadError("column out of range");
    return static_cast<int>(std::floor(column + 0.5));
}

double Finite(double value, const char* what) {
    if (!std::isfinite(value)) throw ReadError(std::string(what) + " is not a finite number");
    return value;
}

double DecibelToLinear(double decibel) { return Finite(std::pow(10.0, decibel / 20.0), "a linear level"); }

void Refuse(Platform& platform, const char* first, const char* second) {
    platform.MessageBox(TwoLines(first, second), "ERRO", MessageIcon::Critical);
}

// Own point file, plain or optimised: pairs (or triples) of lines up to the first empty pair,
// then nine identification lines; the points are interpolated linearly to whole degrees.
void ReadPointFile(PatternStore& store, LineSource& file, int row, bool optimised, bool& loaded) {
    if (optimised) store.StageSamples(kSlotA, 0) = file.Next();
    int n = 0;
    while (!file.AtEnd()) {
        ++n;
        store.RawAngles(row, n) = file.Next();
        store.RawValues(row, n) = file.Next();
        bool empty = store.RawAngles(row, n).ReadsEmpty() && store.RawValues(row, n).ReadsEmpty();
        if (optimised) {
            store.StageSamples(row, n) = file.Next();
            empty = empty && store.StageSamples(row, n).ReadsEmpty();
        }
        if (empty) {
            store.PointCount(row) = static_cast<std::int16_t>(n - 1);
            store.SampleCount(row) = kSamples;
            break;
        }
    }
    for (int field = 1; field <= 9; ++field) store.IdentityFields(row, field) = file.Next();
    loaded = true;

    int count = store.PointCount(row);
    double aNext = count >= 2 ? Finite(store.RawAngles(row, 1).Number(), "an angle") : 0;
    double vNext = count >= 2 ? Finite(store.RawValues(row, 1).Number(), "a level") : 0;
    for (int i = 1; i <= count - 1; ++i) {
        // Each point's numbers are read once: this pair's end is the next pair's start.
        double a = aNext;
        double v = vNext;
        aNext = Finite(store.RawAngles(row, i + 1).Number(), "an angle");
        vNext = Finite(store.RawValues(row, i + 1).Number(), "a level");
        double c = a + 1;
        double x = a == aNext ? vNext : v; // equal angles: the later level stays, also for the last pair
        // Each step moves one column; a walk that does not meet the next angle leaves the row.
        for (;;) {
            store.PatternSamples(row, NearestColumn(c)) = Finite(x, "an interpolated level");
            if (c == aNext + 1) break;
            c += 1;
            x = v == vNext ? vNext : v + (vNext - v) * ((c - 1) - a) / (aNext - a);
        }
    }
    // The points themselves, for the figures that read between the degrees: by angle, the later
    // of two points at one angle kept, as the samples keep it.
    if (row == kSlotA || row == kSlotB) {
        std::vector<CutPoint> points;
        for (int i = 1; i <= count; ++i) {
            double angle = store.RawAngles(row, i).Number(), field = store.RawValues(row, i).Number();
            if (std::isfinite(angle) && std::isfinite(field)) points.push_back({Wrap360(angle), field});
        }
        std::stable_sort(points.begin(), points.end(),
                         [](const CutPoint& x, const CutPoint& y) { return x.angle < y.angle; });
        CutPoints unique;
        for (const CutPoint& point : points) {
            if (!unique.empty() && unique.points.back().angle == point.angle) unique.points.back() = point;
            else unique.points.push_back(point);
        }
        store.SlotPoints[static_cast<std::size_t>(row)] = std::move(unique);
    }
}

void ReadCatalogue(PatternStore& store, LineSource& file, int row, bool& loaded) {
    store.SampleCount(row) = kSamples;
    for (int k = 1; k <= kSamples; ++k)
        store.PatternSamples(row, k) = Finite(ParseLeadingNumber(file.Next()) / CatalogueWeight(k), "a level");
    store.PatternSamples(row, 362) = file.Next();
    for (int field = 1; field <= 9; ++field) store.IdentityFields(row, field) = file.Next();
    loaded = true;
}

// A one-character count of the NSMA header ("NOFREQ", "NUMCUT"): it must be a digit.
int HeaderDigit(const std::string& line) {
    std::string c = Mid(line, 9, 1);
    if (c.size() != 1 || c[0] < '0' || c[0] > '9') throw ReadError("header count is not a digit");
    return c[0] - '0';
}

int PointCountOf(const std::string& nupoinLine) {
    std::string field = Mid(nupoinLine, 9, 5);
    std::size_t first = field.find_first_not_of(' ');
    std::size_t last = field.find_last_not_of(' ');
    if (first == std::string::npos) throw ReadError("NUPOIN holds no number");
    field = field.substr(first, last - first + 1);
    for (char c : field)
        if (c < '0' || c > '9') throw ReadError("NUPOIN is not a whole number");
    return std::stoi(field);
}

// The level of an NSMA point line "angle,level[,...]", read as a number.
double PointLevel(std::string_view line) {
    // Point lines are short: a plain scan beats a library search call on each.
    std::size_t comma = 0;
    while (comma < line.size() && line[comma] != ',') ++comma;
    if (comma == line.size()) throw ReadError("a point line without a level");
    std::size_t end = comma + 1;
    while (end < line.size() && line[end] != ',') ++end;
    return ParseLeadingNumber(line.substr(comma + 1, end - comma - 1));
}

// Fills the stage columns between placed columns by linear interpolation on the column indices.
void FillBetweenPlaced(SampleGrid& stage, int row, const std::vector<int>& placed) {
    for (std::size_t i = 0; i + 1 < placed.size(); ++i) {
        int c1 = placed[i];
        int c2 = placed[i + 1];
        if (c2 - c1 < 2) continue;
        double s1 = stage(row, c1).Number();
        double s2 = stage(row, c2).Number();
        double span = c2 - c1;
        for (int c = c1 + 1; c < c2; ++c) stage(row, c) = (s1 * (c2 - c) + s2 * (c - c1)) / span;
    }
}

// Header lines 1..23 kept in NsmaLines, the identification taken from them, and the check that the
// file holds one frequency and one cut. False after the refusal.
bool ReadNsmaHeader(PatternStore& store, Platform& platform, LineSource& file, int row) {
    for (int column = 0; column <= 3600; ++column) store.NsmaLines(row, column) = std::string();
    std::string lines[24];
    for (int h = 1; h <= 23; ++h) store.NsmaLines(row, h) = lines[h] = file.Next();

    auto header = [&](int h) -> const std::string& { return lines[h]; };
    store.IdentityFields(row, 1) = Mid(header(1), 9, 27);
    store.IdentityFields(row, 2) = Mid(header(22), 9, 8);
    store.IdentityFields(row, 3) = Mid(header(20), 9, 8);
    store.IdentityFields(row, 4) = Mid(header(23), 9, 8);
    store.IdentityFields(row, 5) = "modo RX @campo de teste";
    store.IdentityFields(row, 6) = Mid(header(9), 9, 8);
    store.IdentityFields(row, 7) = Mid(header(5), 9, 80);
    store.IdentityFields(row, 8) = Mid(header(2), 9, 27);
    store.IdentityFields(row, 9) = Mid(header(4), 9, 80);

    if (HeaderDigit(header(19)) > 1) {
        Refuse(platform, "Formato incompativel #3", "! multiplas frequências !");
        return false;
    }
    if (HeaderDigit(header(21)) > 1) {
        Refuse(platform, "Formato incompativel #3", "! multiplos cortes !");
        return false;
    }
    return true;
}

// The point list: NUPOIN, FSTLST, an optional XORIEN block, then one "angle,level" line a point.
struct NsmaPoints {
    std::vector<double> levels; // dB, index 1..n
    double first = 0;           // FSTLST's first and last angle
    double last = 0;
    int Count() const { return static_cast<int>(levels.size()) - 1; }
};

NsmaPoints ReadNsmaPoints(PatternStore& store, LineSource& file, int row) {
    do {
        store.NsmaLine = file.Next();
    } while (Left(store.NsmaLine, 6) != "NUPOIN");
    int n = PointCountOf(store.NsmaLine);
    if (n < 2) throw ReadError("fewer than two points announced");
    if (n > 3610) throw ReadError("more than 3610 points announced");

    NsmaPoints points;
    store.NsmaLine = file.Next();
    std::string angles = Mid(store.NsmaLine, 9);
    std::size_t comma = angles.find(',');
    if (comma == std::string::npos) throw ReadError("first and last angle not separated by a comma");
    points.first = ParseLeadingNumber(Left(angles.substr(0, comma), 9));
    points.last = ParseLeadingNumber(Mid(angles.substr(comma + 1), 1, 8));

    points.levels.assign(static_cast<std::size_t>(n) + 1, 0.0);
    store.NsmaLine = file.Next();
    if (Left(store.NsmaLine, 6) == "XORIEN") {
        file.Next();
        file.Next();
        store.NsmaLine = file.Next();
    }
    for (int point = 1;; ++point) {
        points.levels[point] = Finite(PointLevel(store.NsmaLine), "a level");
        store.NsmaLines(row, point) = points.levels[point];
        if (point == n) break;
        store.NsmaLine = file.Next();
    }
    return points;
}

// The points to whole degrees in the stage row, in the file's order: as they are for 361 points,
// every k-th point for more (still in dB), linear interpolation of the linear levels for fewer.
void ResampleToDegrees(const NsmaPoints& points, SampleGrid& stage, int row) {
    int n = points.Count();
    double span = std::fabs(points.first) + std::fabs(points.last);
    if (n == kSamples) {
        for (int k = 1; k <= kSamples; ++k) stage(row, k) = points.levels[k];
    } else if (n > kSamples) {
        double step = (n - 1) / span;
        if (!std::isfinite(step) || step <= 0) throw ReadError("the angle step is not a positive number");
        // Bounded by the stage row: a step too small for the span runs past its last column.
        for (int column = 1;; ++column) {
            double p = 1 + (column - 1) * step;
            if (p > n) break;
            stage(row, column) = points.levels[NearestColumn(p)];
        }
    } else {
        double step = span / (n - 1);
        if (!std::isfinite(step) || step <= 0) throw ReadError("the angle step is not a positive number");
        std::vector<int> placed;
        for (int k = 1; k <= n; ++k) {
            int column = NearestColumn(1 + (k - 1) * step);
            stage(row, column) = DecibelToLinear(points.levels[k]);
            if (placed.empty() || placed.back() != column) placed.push_back(column);
        }
        FillBetweenPlaced(stage, row, placed);
    }
}

// The stage row reordered so that 0° comes first (the file runs from −180° up, or from +180°
// down), then converted to linear levels where it still holds dB.
void ReorderAndConvert(const NsmaPoints& points, PatternStore& store, int row) {
    SampleGrid& stage = store.StageSamples;
    SampleGrid& samples = store.PatternSamples;
    if (points.first < points.last) {
        for (int i = 1; i <= 180; ++i) samples(row, i) = stage(row, i + 180);
        for (int i = 181; i <= 361; ++i) samples(row, i) = stage(row, i - 180);
    } else {
        for (int i = 1; i <= 181; ++i) samples(row, i) = stage(row, 182 - i);
        for (int i = 182; i <= 361; ++i) samples(row, i) = stage(row, 542 - i);
    }
    bool decibels = points.Count() >= kSamples;
    for (int i = 1; i <= kSamples; ++i) {
        double value = samples(row, i).Number();
        samples(row, i) = decibels ? DecibelToLinear(value) : Finite(value, "a level");
    }
}

bool ReadNsma(PatternStore& store, Platform& platform, LineSource& file, int row, bool& loaded) {
    store.SampleCount(row) = kSamples;
    if (!ReadNsmaHeader(store, platform, file, row)) return false;
    NsmaPoints points = ReadNsmaPoints(store, file, row);
    ResampleToDegrees(points, store.StageSamples, row);
    ReorderAndConvert(points, store, row);
    // A vertical cut is turned so that its horizon lies at 90°, as in the own vertical files.
    if (IsVerticalCutName(store.IdentityFields(row, 2))) {
        RotateSamples(platform, 90, row, kSamples, store.PatternSamples, store.StageSamples);
        for (int i = 1; i <= kSamples; ++i) store.PatternSamples(row, i) = store.StageSamples(row, i);
    }
    loaded = true;
    return true;
}

} // namespace

LoadResult LoadPatternFile(PatternStore& store, Platform& platform, bool& loaded, int row, const std::string& path) {
    if (path.empty()) return {LoadOutcome::NoPath, {}};
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return {LoadOutcome::Failed, "cannot open " + path};
    return LoadPatternBytes(store, platform, loaded, row, bytes);
}

bool ReadsAsOwnPattern(std::string_view bytes) {
    // The first two lines are enough: the tags are plain ASCII in every encoding the reader takes.
    LineSource file(DecodeText(bytes.substr(0, 256)).text);
    const std::string tag(file.Next());
    if (tag != kOwnTag && tag != kNsmaTag) return false;
    const std::string kind(file.Next());
    return kind == "criahorizontal" || kind == "criavertical" || kind == "criahorizontalotimo" ||
           kind == "criaverticalotimo" || kind == "catalogado" || kind == kNsmaKind;
}

LoadResult LoadPatternBytes(PatternStore& store, Platform& platform, bool& loaded, int row, std::string_view bytes) {
    try {
        LineSource file(DecodeText(bytes).text);

        const std::string tag(file.Next());
        if (tag != kOwnTag && tag != kNsmaTag) {
            Refuse(platform, "Formato incompativel #1", "! versão !");
            return {LoadOutcome::Refused, {}};
        }
        const std::string kind(file.Next());
        store.PatternSamples(row, 0) = kind;

        bool stored = true;
        if (kind == "criahorizontal" || kind == "criavertical") {
            ReadPointFile(store, file, row, false, loaded);
        } else if (kind == "criahorizontalotimo" || kind == "criaverticalotimo") {
            ReadPointFile(store, file, row, true, loaded);
        } else if (kind == "catalogado") {
            ReadCatalogue(store, file, row, loaded);
        } else if (kind == kNsmaKind) {
            stored = ReadNsma(store, platform, file, row, loaded);
        } else {
            Refuse(platform, "Formato incompativel #2", "! qualificação !");
            stored = false;
        }
        return {stored ? LoadOutcome::Loaded : LoadOutcome::Refused, {}};
    } catch (const std::exception& e) {
        return {LoadOutcome::Failed, e.what()};
    }
}

void RotateSamples(Platform& platform, double angle, int row, int count, const SampleGrid& source, SampleGrid& target) {
    TurnSamples(angle, row, count, source, target);
    platform.MessageBox(FitNoticeText(angle), "Função OffSet", MessageIcon::None);
}

void ShowReadError(Platform& platform) {
    platform.MessageBox(TwoLines(kReadErrorLine1, kReadErrorLine2), "ERRO", MessageIcon::Critical);
}

} // namespace zorodod
