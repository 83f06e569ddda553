#include "files/import/PatternImport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "files/PatternReader.h"
#include "text/NumberForms.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

std::string Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The dashes some producers write for minus (U+2010, U+2011, U+2012, U+2013, U+2212) as "-".
std::string PlainMinus(std::string text) {
    static const char* const kDashes[] = {"\xE2\x80\x90", "\xE2\x80\x91", "\xE2\x80\x92", "\xE2\x80\x93",
                                          "\xE2\x88\x92"};
    for (const char* dash : kDashes)
        for (std::size_t at = text.find(dash); at != std::string::npos; at = text.find(dash, at))
            text.replace(at, 3, "-");
    return text;
}

// A whole field read as a number: blanks around it, an optional sign, nothing else.
std::optional<double> Number(std::string_view field) {
    std::string text = Trim(field);
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

struct ReadFailure {
    std::string message;
};

[[noreturn]] void Fail(int line, const std::string& what) {
    throw ReadFailure{"linha " + std::to_string(line) + ": " + what};
}

// ---- Tagged files: "TAG:,value" records, cuts of "angle,value" lines -------------------------

bool IsRecord(const std::string& line, std::string& tag, std::string& value) {
    std::size_t mark = line.find(":,");
    if (mark == std::string::npos || mark == 0 || mark > 8) return false;
    for (std::size_t i = 0; i < mark; ++i) {
        char c = line[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    tag = Upper(line.substr(0, mark));
    value = Trim(line.substr(mark + 2));
    while (!value.empty() && value.back() == ',') value = Trim(value.substr(0, value.size() - 1));
    return true;
}

ImportedFile ReadTagged(const std::vector<std::string>& lines) {
    ImportedFile file;
    file.format = ImportFormat::Tagged;
    std::string frequency, pendingPolarisation;
    ImportUnit unit = ImportUnit::DecibelLevel;
    ImportedCut* open = nullptr;
    // The announced count as read: a file may announce more points than any count type holds.
    double announced = -1;
    bool inPoints = false;
    auto finish = [&] {
        if (open && announced >= 0 && announced != static_cast<double>(open->points.size()))
            file.notices.push_back("Corte " + std::to_string(file.cuts.size()) + ": NUPOIN " +
                                   PlainNumberText(announced) + ", " + std::to_string(open->points.size()) +
                                   " pontos lidos");
        inPoints = false;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int lineNumber = static_cast<int>(i) + 1;
        std::string line = lines[i];
        if (std::size_t bang = line.find('!'); bang != std::string::npos) line.erase(bang);
        line = Trim(line);
        if (line.empty()) continue;
        std::string tag, value;
        if (IsRecord(line, tag, value)) {
            if (inPoints) finish();
            if (tag == "ENDFIL") break;
            if (tag == "ANTMAN") file.maker = value;
            else if (tag == "MODNUM") file.model = value;
            else if (tag == "PATNUM" || (tag == "FILNUM" && file.patternNumber.empty())) file.patternNumber = value;
            else if (tag == "DESCR1") file.description = value;
            else if (tag == "ELTILT" || tag == "MDTILT") file.tilt = value;
            else if (tag == "GUNITS") {
                unit = Upper(value).find("LIN") != std::string::npos ? ImportUnit::Linear : ImportUnit::DecibelLevel;
                file.gainUnit = Upper(value).rfind("DBD", 0) == 0 ? "dBd" : "dBi";
            } else if (tag == "MDGAIN" || (tag == "HGGAIN" && file.gain.empty())) file.gain = value;
            else if (tag == "PATFRE" || (tag == "LOWFRQ" && frequency.empty())) frequency = value;
            else if (tag == "PATCUT") {
                file.cuts.push_back({});
                open = &file.cuts.back();
                open->cut = value;
                std::string kind = Upper(value);
                open->vertical = !kind.empty() && (kind[0] == 'V' || kind[0] == 'E');
                open->frequency = frequency;
                open->polarisation = pendingPolarisation;
                open->unit = unit;
                announced = -1;
            } else if (tag == "POLARI") {
                pendingPolarisation = value;
                if (open) open->polarisation = value;
            } else if (tag == "NUPOIN") {
                if (!open) Fail(lineNumber, "NUPOIN antes de PATCUT");
                std::optional<double> n = Number(value);
                if (!n || *n < 0 || *n != std::floor(*n)) Fail(lineNumber, "NUPOIN não é um número inteiro");
                announced = *n;
            } else if (tag == "FSTLST") {
                if (!open) Fail(lineNumber, "FSTLST antes de PATCUT");
                inPoints = true;
            }
            continue;
        }
        if (!inPoints || !open) Fail(lineNumber, "linha fora de um registro");
        std::vector<std::string> fields = SplitWords(line, ",");
        std::optional<double> angle = fields.size() >= 2 ? Number(fields[0]) : std::nullopt;
        std::optional<double> level = fields.size() >= 2 ? Number(fields[1]) : std::nullopt;
        if (!angle || !level) Fail(lineNumber, "ponto que não é um número");
        open->points.push_back({*angle, *level});
    }
    if (inPoints) finish();
    return file;
}

// ---- MSI/Planet: "KEY value" lines, HORIZONTAL n and VERTICAL n sections -----------------------

ImportedFile ReadMsi(const std::vector<std::string>& lines) {
    ImportedFile file;
    file.format = ImportFormat::Msi;
    std::string frequency, polarisation;
    ImportedCut* open = nullptr;
    double announced = 0; // as read, however large
    auto finish = [&] {
        if (open && announced != static_cast<double>(open->points.size()))
            file.notices.push_back("Corte " + std::to_string(file.cuts.size()) + ": " +
                                   (open->vertical ? "VERTICAL " : "HORIZONTAL ") + PlainNumberText(announced) + ", " +
                                   std::to_string(open->points.size()) + " pontos lidos");
        open = nullptr;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int lineNumber = static_cast<int>(i) + 1;
        std::vector<std::string> tokens = SplitWords(lines[i], " \t");
        if (tokens.empty()) continue;
        if (open && Number(tokens[0])) {
            std::optional<double> level = tokens.size() >= 2 ? Number(tokens[1]) : std::nullopt;
            if (!level) Fail(lineNumber, "ponto que não é um número");
            open->points.push_back({*Number(tokens[0]), *level});
            continue;
        }
        finish();
        std::string key = Upper(tokens[0]);
        std::size_t keyEnd = lines[i].find(tokens[0]) + tokens[0].size();
        std::string value = Trim(lines[i].substr(keyEnd));
        if (key == "HORIZONTAL" || key == "VERTICAL") {
            std::optional<double> n = tokens.size() >= 2 ? Number(tokens[1]) : std::nullopt;
            if (!n || *n < 0 || *n != std::floor(*n)) Fail(lineNumber, key + " sem o número de pontos");
            file.cuts.push_back({});
            open = &file.cuts.back();
            open->vertical = key == "VERTICAL";
            open->cut = open->vertical ? "V" : "H";
            open->frequency = frequency;
            open->polarisation = polarisation;
            open->unit = ImportUnit::Attenuation;
            announced = *n;
        } else if (key == "NAME") file.model = value;
        else if (key == "MAKE") file.maker = value;
        else if (key == "FREQUENCY") frequency = value;
        else if (key == "COMMENT") file.description = value;
        else if (key == "POLARIZATION") polarisation = value;
        else if (key == "TILT" || key == "ELECTRICAL_TILT") file.tilt = value;
        else if (key == "GAIN") {
            std::vector<std::string> parts = SplitWords(value, " \t");
            if (!parts.empty()) file.gain = parts[0];
            file.gainUnit = parts.size() >= 2 ? parts[1] : "dBd"; // the layout's unit when none is written
        }
    }
    finish();
    if (file.maker.empty() && !file.model.empty()) file.maker = SplitWords(file.model, " \t").front();
    return file;
}

// ---- Radio Mobile: 720 lines of one dB value, horizontal 0..359 then vertical ----------------------

ImportedFile ReadRadioMobile(const std::vector<double>& values) {
    ImportedFile file;
    file.format = ImportFormat::RadioMobile;
    for (int half = 0; half < 2; ++half) {
        ImportedCut cut;
        cut.vertical = half == 1;
        cut.cut = cut.vertical ? "V" : "H";
        cut.unit = ImportUnit::DecibelLevel;
        for (int k = 0; k < 360; ++k) cut.points.push_back({static_cast<double>(k), values[half * 360 + k]});
        file.cuts.push_back(cut);
    }
    return file;
}

double Wrap360(double angle) {
    double p = std::fmod(angle, 360.0);
    if (p < 0) p += 360;
    if (p >= 360) p -= 360;
    return p;
}

double FieldLevel(ImportUnit unit, double value) {
    switch (unit) {
    case ImportUnit::DecibelLevel: return std::pow(10.0, value / 20);
    case ImportUnit::Attenuation: return std::pow(10.0, -value / 20);
    case ImportUnit::Linear: return value;
    }
    return 0;
}

} // namespace

const char* ImportFormatName(ImportFormat format) {
    switch (format) {
    case ImportFormat::Tagged: return "NSMA/TIA";
    case ImportFormat::Msi: return "MSI/Planet";
    case ImportFormat::RadioMobile: return "Radio Mobile";
    }
    return "";
}

ImportResult ReadImport(std::string_view bytes) {
    ImportResult result;
    std::vector<std::string> lines = SplitLines(PlainMinus(DecodeText(bytes).text));
    std::vector<std::string> filled;
    for (const auto& line : lines)
        if (!Trim(line).empty()) filled.push_back(Trim(line));
    if (filled.empty()) return result;
    try {
        if (Upper(filled[0]).rfind("REVNUM:,", 0) == 0) {
            result.recognised = true;
            result.file = ReadTagged(lines);
        } else {
            bool named = false, sectioned = false;
            for (std::size_t i = 0; i < filled.size(); ++i) {
                std::vector<std::string> tokens = SplitWords(filled[i], " \t");
                std::string key = Upper(tokens[0]);
                if (i < 3 && key == "NAME") named = true;
                if ((key == "HORIZONTAL" || key == "VERTICAL") && tokens.size() == 2 && Number(tokens[1]))
                    sectioned = true;
            }
            if (named && sectioned) {
                result.recognised = true;
                result.file = ReadMsi(lines);
            } else if (filled.size() == 720) {
                std::vector<double> values;
                for (const auto& line : filled) {
                    std::optional<double> v = Number(line);
                    if (!v) return result;
                    values.push_back(*v);
                }
                result.recognised = true;
                result.file = ReadRadioMobile(values);
            }
        }
    } catch (const ReadFailure& failure) {
        result.file.reset();
        result.error = failure.message;
        return result;
    }
    if (result.file && result.file->cuts.empty()) {
        result.error = "o arquivo não tem cortes";
        result.file.reset();
    }
    return result;
}

double ProgramAngle(ImportFormat format, const ImportedCut& cut, std::size_t index, bool vertical,
                    bool elevationAbove) {
    double angle = cut.points[index].angle;
    if (!vertical || format == ImportFormat::RadioMobile) return Wrap360(angle);
    if (format == ImportFormat::Msi) return Wrap360(90 + angle);
    return Wrap360(elevationAbove ? 90 - angle : 90 + angle);
}

std::optional<ImportedPattern> MakePattern(const ImportedFile& file, const ImportChoice& choice) {
    if (choice.cut < 1 || static_cast<std::size_t>(choice.cut) > file.cuts.size()) return std::nullopt;
    const ImportedCut& cut = file.cuts[static_cast<std::size_t>(choice.cut) - 1];
    if (cut.points.empty()) return std::nullopt;
    ImportedPattern pattern;
    pattern.vertical = choice.vertical.value_or(cut.vertical);

    // Every point at its program angle, in field level; one point per angle.
    std::vector<std::pair<double, double>> points;
    for (std::size_t i = 0; i < cut.points.size(); ++i) {
        double p = ProgramAngle(file.format, cut, i, pattern.vertical, choice.elevationAbove);
        if (choice.mirror) p = Wrap360(360 - p);
        p = Wrap360(p + choice.turn);
        // Rounded to a millionth of a degree so that 180 and -180, 0 and 360 meet.
        p = std::round(p * 1e6) / 1e6;
        if (p >= 360) p -= 360;
        points.emplace_back(p, FieldLevel(cut.unit, cut.points[i].value));
    }
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    points.erase(
        std::unique(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        points.end());

    // The cut's own spacing: a gap much wider than it is a part of the circle the file does not cover.
    std::vector<double> gaps;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) gaps.push_back(points[i + 1].first - points[i].first);
    double spacing = 1;
    if (!gaps.empty()) {
        std::vector<double> sorted = gaps;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
        spacing = sorted[sorted.size() / 2];
    }
    double widest = std::max(2.5 * spacing, 1.5);

    std::size_t n = points.size();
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
                if (to - from <= widest) {
                    covered = true;
                    level = before.second + (next.second - before.second) * (at - from) / (to - from);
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
    double fileMax = 0;
    for (const auto& point : points) fileMax = std::max(fileMax, point.second);
    pattern.removedMaximumDb = 20 * std::log10(fileMax);

    auto limited = [](const std::string& text, std::size_t length) { return Left(OneLineField(text), length); };
    std::string gain = file.gain.empty() ? "" : "Ganho " + file.gain + " " + file.gainUnit;
    std::string tilt = file.tilt.empty() ? "" : "tilt " + file.tilt;
    pattern.identity = {limited(file.maker, 27),
                        pattern.vertical ? "V" : "H",
                        cut.frequency.empty() ? "" : limited(cut.frequency + " MHz", 27),
                        limited(cut.polarisation, 27),
                        "",
                        limited(file.patternNumber, 27),
                        limited(file.description, 80),
                        limited(file.model, 27),
                        limited(gain + (!gain.empty() && !tilt.empty() ? ", " : "") + tilt, 80)};
    return pattern;
}

int PeakDegree(const ImportedPattern& pattern) {
    auto peak = std::max_element(pattern.levels.begin(), pattern.levels.end()); // the first of equal ones
    return static_cast<int>(peak - pattern.levels.begin());
}

std::vector<std::string> PatternNotices(const ImportedPattern& pattern) {
    std::vector<std::string> notices;
    std::string sign = pattern.removedMaximumDb >= 0 ? "+" : "";
    notices.push_back("máximo do corte: " + sign + FormatMask(pattern.removedMaximumDb, "0.0") + " dB");
    if (pattern.uncoveredDegrees > 0)
        notices.push_back("Cobertura parcial: " + std::to_string(pattern.uncoveredDegrees) + " graus sem dados");
    return notices;
}

std::string PointFileBytes(const ImportedPattern& pattern) {
    std::vector<std::string> lines = {kOwnTag, pattern.vertical ? "criavertical" : "criahorizontal"};
    for (int degree = 0; degree <= 360; ++degree) {
        lines.push_back(GeneralForm(degree));
        lines.push_back(GeneralForm(pattern.levels[static_cast<std::size_t>(degree)]));
    }
    lines.push_back("");
    lines.push_back("");
    for (const std::string& field : pattern.identity) lines.push_back(OneLineField(field));
    return EncodeForFile(JoinLines(lines, LineEnding::CrLf));
}

} // namespace zorodod
