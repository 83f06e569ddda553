#include "files/import/PatternImport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "files/PatternReader.h"
#include "files/SlotOpening.h"
#include "pattern/Plane.h"
#include "text/NumberForms.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

// The text without the blanks and tabs around it, as a view.
std::string_view Trimmed(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
    return text.substr(first, last - first);
}

std::string Trim(std::string_view text) { return std::string(Trimmed(text)); }

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The dashes some producers write for minus (U+2010, U+2011, U+2012, U+2013, U+2212) as "-", in
// place and in one pass.
void PlainMinus(std::string& text) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size();) {
        bool dash = text[i] == '\xE2' && i + 2 < text.size() &&
                    ((text[i + 1] == '\x80' && text[i + 2] >= '\x90' && text[i + 2] <= '\x93') ||
                     (text[i + 1] == '\x88' && text[i + 2] == '\x92'));
        text[out++] = dash ? '-' : text[i];
        i += dash ? 3 : 1;
    }
    text.resize(out);
}

// A whole field read as a number: blanks around it, an optional sign, nothing else.
std::optional<double> Number(std::string_view field) {
    std::string_view text = Trimmed(field);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    return ParseWholeNumber(text);
}

// A header value as a field may take it: nothing for a placeholder ("None", "NaN") or for data a
// tool stored there (JSON text).
std::string FieldValue(const std::string& value) {
    std::string upper = Upper(value);
    if (upper == "NONE" || upper == "NULL" || upper == "N/A" || upper == "NAN" || upper == "-") return {};
    if (!value.empty() && (value[0] == '{' || value[0] == '[')) return {};
    if (value.find(":{") != std::string::npos || value.find("\":") != std::string::npos) return {};
    return value;
}

// A gain with its unit: "15.0 dBd", "18.5dBi", "  3.43 dBi". False for what is not a number
// ("xx.xxdBi"), leaving gain and unit as they were.
bool ParseGain(const std::string& text, std::string& gain, std::string& unit, const std::string& defaultUnit) {
    std::string value = Trim(text);
    std::size_t end = 0;
    while (end < value.size() && (std::isdigit(static_cast<unsigned char>(value[end])) || value[end] == '.' ||
                                  value[end] == '-' || value[end] == '+'))
        ++end;
    std::optional<double> number = Number(value.substr(0, end));
    std::string rest = Upper(Trim(value.substr(end)));
    if (!number || !(rest.empty() || rest == "DBI" || rest == "DBD")) return false;
    gain = value.substr(0, end);
    unit = rest == "DBI" ? "dBi" : rest == "DBD" ? "dBd" : defaultUnit;
    return true;
}

// The company words that end a maker's name: "Sinclair Technologies Inc." ends at "Inc.".
bool IsCompanySuffix(const std::string& word) {
    static const char* const kSuffixes[] = {"INC", "INC.", "LTD", "LTD.", "LLC", "GMBH",    "CORP", "CORP.", "CO.",
                                            "AB",  "AG",   "OY",  "S.A.", "SA",  "LIMITED", "B.V.", "S.P.A."};
    std::string upper = Upper(word);
    if (!upper.empty() && upper.back() == ',') upper.pop_back();
    for (const char* suffix : kSuffixes)
        if (upper == suffix) return true;
    return false;
}

// The maker and the model of an MSI NAME: when the name starts with the maker (MAKE, or when
// there is none, its words up to a company suffix or else its first word), the model is what
// follows it.
void SplitMakerAndModel(const std::string& name, std::string& maker, std::string& model) {
    model = name;
    auto startsWith = [](const std::string& text, const std::string& prefix) {
        if (prefix.empty() || text.size() <= prefix.size() || Upper(text.substr(0, prefix.size())) != Upper(prefix))
            return false;
        char next = text[prefix.size()];
        return next == ' ' || next == '\t' || next == '_' || next == '-';
    };
    if (!maker.empty()) {
        if (startsWith(name, maker)) model = Trim(std::string_view(name).substr(maker.size() + 1));
        return;
    }
    std::vector<std::string> words = SplitWords(name, " \t");
    if (words.size() < 2) return;
    std::size_t last = 0; // the maker's last word
    for (std::size_t i = 1; i + 1 < words.size(); ++i)
        if (IsCompanySuffix(words[i])) last = i;
    std::string prefix;
    for (std::size_t i = 0; i <= last; ++i) prefix += (i ? " " : "") + words[i];
    std::size_t at = 0;
    for (std::size_t i = 0; i <= last; ++i) at = name.find(words[i], at) + words[i].size();
    maker = prefix;
    model = Trim(std::string_view(name).substr(at));
}

// The electrical tilt a name gives as "…_04T…": "4".
std::string TiltFromName(const std::string& name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != 'T' && name[i] != 't') continue;
        std::size_t start = i;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
        if (start == i || i - start > 2) continue;
        bool before = start == 0 || name[start - 1] == '_' || name[start - 1] == '-' || name[start - 1] == ' ';
        bool after = i + 1 == name.size() || name[i + 1] == '_' || name[i + 1] == '-' || name[i + 1] == ' ' ||
                     name[i + 1] == '.';
        if (before && after) return std::to_string(std::stoi(name.substr(start, i - start)));
    }
    return {};
}

// A field cut to its length keeping what identifies the antenna: a maker's name loses its
// trailing company words first, any other text keeps its beginning (where the model number is).
std::string FitMaker(const std::string& maker, std::size_t length) {
    if (CharacterCount(maker) <= length) return maker;
    std::vector<std::string_view> words;
    SplitWordViews(maker, " \t", words);
    // The trailing company words may go, the first word never: the name keeps `keep` words for
    // some keep from `fewest` up to all but one, the longest of those that fits.
    std::size_t fewest = words.size();
    while (fewest > 1 && IsCompanySuffix(std::string(words[fewest - 1]))) --fewest;
    std::size_t joined = 0, fits = 0; // the characters of the first i+1 words joined by one blank
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        joined += (i ? 1 : 0) + CharacterCount(words[i]);
        if (joined > length) break;
        if (i + 1 >= fewest) fits = i + 1;
    }
    if (fits == 0) return Left(maker, length);
    std::string shorter;
    for (std::size_t i = 0; i < fits; ++i) {
        if (i) shorter += ' ';
        shorter.append(words[i]);
    }
    return shorter;
}

struct ReadFailure {
    std::string message;
};

[[noreturn]] void Fail(int line, const std::string& what) {
    throw ReadFailure{"linha " + std::to_string(line) + ": " + what};
}

// A new cut, after the check that the file holds no more cuts than a real one does.
ImportedCut& NewCut(ImportedFile& file, int line) {
    if (file.cuts.size() >= kMaxImportCuts)
        Fail(line, "mais de " + std::to_string(kMaxImportCuts) + " cortes: nenhum arquivo real tem tantos");
    file.cuts.push_back({});
    return file.cuts.back();
}

// A point more, after the check that the file holds no more points than a real one does.
void AddPoint(ImportedFile& file, ImportedCut& cut, int line, ImportPoint point) {
    if (++file.pointCount > kMaxImportPoints)
        Fail(line, "mais de " + std::to_string(kMaxImportPoints) + " pontos: nenhum arquivo real tem tantos");
    cut.points.push_back(point);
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
    std::string_view rest = std::string_view(line).substr(mark + 2);
    std::size_t end = rest.find_last_not_of(", \t"); // the record's trailing commas, at once
    value = end == std::string_view::npos ? std::string() : Trim(rest.substr(0, end + 1));
    return true;
}

ImportedFile ReadTagged(std::string_view text) {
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
    std::vector<std::string_view> fields; // the words of a line, kept from line to line
    LineCursor lines(text);
    for (std::string_view view; lines.Next(view);) {
        int lineNumber = lines.Number();
        std::string line(view);
        if (std::size_t bang = line.find('!'); bang != std::string::npos) line.erase(bang);
        line = Trim(line);
        if (line.empty()) continue;
        std::string tag, value;
        if (IsRecord(line, tag, value)) {
            if (inPoints) finish();
            if (tag == "ENDFIL") break;
            value = FieldValue(value);
            if (tag == "ANTMAN") file.maker = value;
            else if (tag == "MODNUM") file.model = value;
            else if (tag == "PATNUM" || (tag == "FILNUM" && file.patternNumber.empty())) file.patternNumber = value;
            else if (tag == "DESCR1") file.description = value;
            else if (tag == "ELTILT" || tag == "MDTILT") file.tilt = value;
            else if (tag == "GUNITS") {
                unit = Upper(value).find("LIN") != std::string::npos ? ImportUnit::Linear : ImportUnit::DecibelLevel;
                file.gainUnit = Upper(value).rfind("DBD", 0) == 0 ? "dBd" : "dBi";
            } else if (tag == "MDGAIN" || (tag == "HGGAIN" && file.gain.empty())) {
                std::string unitText = file.gainUnit;
                if (!value.empty() && !ParseGain(value, file.gain, unitText, file.gainUnit))
                    file.notices.push_back("Ganho \"" + value + "\" não é um número: o campo fica vazio");
            } else if (tag == "PATFRE" || (tag == "LOWFRQ" && frequency.empty())) frequency = value;
            else if (tag == "PATCUT") {
                open = &NewCut(file, lineNumber);
                open->cut = value;
                open->vertical = IsVerticalCutName(value);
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
        SplitWordViews(line, ",", fields);
        std::optional<double> angle = fields.size() >= 2 ? Number(fields[0]) : std::nullopt;
        std::optional<double> level = fields.size() >= 2 ? Number(fields[1]) : std::nullopt;
        if (!angle || !level) Fail(lineNumber, "ponto que não é um número");
        AddPoint(file, *open, lineNumber, {*angle, *level});
    }
    if (inPoints) finish();
    return file;
}

// ---- MSI/Planet: "KEY value" lines, HORIZONTAL n and VERTICAL n sections -----------------------

ImportedFile ReadMsi(std::string_view text) {
    ImportedFile file;
    file.format = ImportFormat::Msi;
    std::string frequency, polarisation, tiltKey;
    ImportedCut* open = nullptr;
    double announced = 0; // as read, however large
    auto finish = [&] {
        if (open && announced != static_cast<double>(open->points.size()))
            file.notices.push_back("Corte " + std::to_string(file.cuts.size()) + ": " +
                                   (open->vertical ? "VERTICAL " : "HORIZONTAL ") + PlainNumberText(announced) + ", " +
                                   std::to_string(open->points.size()) + " pontos lidos");
        open = nullptr;
    };
    std::vector<std::string_view> tokens; // the words of a line, kept from line to line
    LineCursor lines(text);
    for (std::string_view line; lines.Next(line);) {
        int lineNumber = lines.Number();
        SplitWordViews(line, " \t", tokens);
        if (tokens.empty()) continue;
        if (std::optional<double> angle = open ? Number(tokens[0]) : std::nullopt) {
            std::optional<double> level = tokens.size() >= 2 ? Number(tokens[1]) : std::nullopt;
            if (!level) Fail(lineNumber, "ponto que não é um número");
            AddPoint(file, *open, lineNumber, {*angle, *level});
            continue;
        }
        finish();
        std::string key = Upper(std::string(tokens[0]));
        std::size_t keyEnd = line.find(tokens[0]) + tokens[0].size();
        std::string value = Trim(line.substr(keyEnd));
        if (key == "HORIZONTAL" || key == "VERTICAL") {
            std::optional<double> n = tokens.size() >= 2 ? Number(tokens[1]) : std::nullopt;
            if (!n || *n < 0 || *n != std::floor(*n)) Fail(lineNumber, key + " sem o número de pontos");
            open = &NewCut(file, lineNumber);
            open->vertical = key == "VERTICAL";
            open->cut = open->vertical ? "V" : "H";
            open->frequency = frequency;
            open->polarisation = polarisation;
            open->unit = ImportUnit::Attenuation;
            announced = *n;
        } else if (key == "NAME") file.model = FieldValue(value);
        else if (key == "MAKE") file.maker = FieldValue(value);
        else if (key == "FREQUENCY") frequency = FieldValue(value);
        else if (key == "COMMENT") file.description = FieldValue(value);
        else if (key == "POLARIZATION") polarisation = FieldValue(value);
        else if (key == "TILT" || key == "ELECTRICAL_TILT") {
            // "TILT ELECTRICAL" names the kind of tilt, not its value.
            if (Number(value) && (key == "ELECTRICAL_TILT" || tiltKey != "ELECTRICAL_TILT")) {
                file.tilt = Trim(value);
                tiltKey = key;
            }
        } else if (key == "MECHANICAL_TILT") {
            if (Number(value)) file.mechanicalTilt = Trim(value);
        } else if (key == "GAIN") {
            std::string written = FieldValue(value);
            if (!written.empty() && !ParseGain(written, file.gain, file.gainUnit, "dBd")) // dBd: the layout's unit
                file.notices.push_back("Ganho \"" + written + "\" não é um número: o campo fica vazio");
        }
    }
    finish();
    if (file.tilt.empty()) file.tilt = TiltFromName(file.model);
    SplitMakerAndModel(file.model, file.maker, file.model);
    return file;
}

// ---- Radio Mobile: 720 lines of one dB value, horizontal 0..359 then vertical ----------------------

ImportedFile ReadRadioMobile(const std::vector<double>& values) {
    ImportedFile file;
    file.format = ImportFormat::RadioMobile;
    for (int half = 0; half < static_cast<int>(values.size() / 360); ++half) {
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
    case ImportFormat::Splat: return "SPLAT!";
    case ImportFormat::Csv: return "CSV";
    }
    return "";
}

namespace {

bool IsCommaNumber(std::string_view token) {
    std::size_t i = token.size() > 0 && (token[0] == '-' || token[0] == '+') ? 1 : 0;
    std::size_t comma = token.find(',');
    if (comma == std::string_view::npos || comma == i || comma + 1 == token.size()) return false;
    for (std::size_t k = i; k < token.size(); ++k)
        if (k != comma && !std::isdigit(static_cast<unsigned char>(token[k]))) return false;
    return true;
}

// The blank- or tab-separated words of a line, as views.
template <typename Visit> void ForEachWord(std::string_view line, Visit visit) {
    std::size_t at = 0, n = line.size();
    while (true) {
        while (at < n && (line[at] == ' ' || line[at] == '\t')) ++at;
        if (at == n) return;
        std::size_t end = at;
        while (end < n && line[end] != ' ' && line[end] != '\t') ++end;
        visit(line.substr(at, end - at));
        at = end;
    }
}

bool IsDataLine(std::string_view line) {
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    char c = line[first];
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
}

// A text that writes its numbers with a decimal comma and uses the comma for nothing else, with
// points instead, in place; any other text as it is. Judged on the data lines (those that begin
// with a number): one comma number and no point number or other comma there decides it. True
// when it changed the text.
bool UseDecimalPoints(std::string& text) {
    bool commaNumbers = false, other = false;
    LineCursor judged(text);
    for (std::string_view line; !other && judged.Next(line);) {
        if (!IsDataLine(line)) continue;
        ForEachWord(line, [&](std::string_view word) {
            if (IsCommaNumber(word)) commaNumbers = true;
            else if (word.find_first_of(".,") != std::string_view::npos) other = true; // points, or separating commas
        });
    }
    if (!commaNumbers || other) return false;
    LineCursor lines(text);
    for (std::string_view line; lines.Next(line);)
        ForEachWord(line, [&](std::string_view word) {
            if (IsCommaNumber(word)) text[static_cast<std::size_t>(word.data() - text.data()) + word.find(',')] = '.';
        });
    return true;
}

// What a pass over the lines tells of a text that is not tagged.
struct TextShape {
    std::size_t filled = 0; // lines with more than blanks
    bool named = false;     // NAME among the first three of them
    bool sectioned = false; // a "HORIZONTAL n" or "VERTICAL n" line
};

TextShape ShapeOf(std::string_view text) {
    TextShape shape;
    LineCursor lines(text);
    // The first three words of each line, nothing copied.
    std::array<std::string_view, 3> words;
    auto is = [](std::string_view word, std::string_view upper) {
        if (word.size() != upper.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if ((word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 'a' + 'A') : word[i]) != upper[i])
                return false;
        return true;
    };
    for (std::string_view line; lines.Next(line);) {
        // Up to three words: whether there are more does not matter. A line that does not begin
        // with a letter (a point) has no key to look at.
        std::size_t count = 0, at = 0, n = line.size();
        while (at < n && (line[at] == ' ' || line[at] == '\t')) ++at;
        if (at == n) continue;
        if (char c = static_cast<char>(line[at] | 0x20); c < 'a' || c > 'z') {
            ++shape.filled;
            continue;
        }
        while (count < words.size()) {
            while (at < n && (line[at] == ' ' || line[at] == '\t')) ++at;
            if (at == n) break;
            std::size_t end = at;
            while (end < n && line[end] != ' ' && line[end] != '\t') ++end;
            words[count++] = line.substr(at, end - at);
            at = end;
        }
        if (count == 0) continue;
        if (shape.filled < 3 && is(words[0], "NAME")) shape.named = true;
        if ((is(words[0], "HORIZONTAL") || is(words[0], "VERTICAL")) && count == 2 && Number(words[1]))
            shape.sectioned = true;
        ++shape.filled;
    }
    return shape;
}

// ---- CSV: angle and level columns, "," ";" or tab between them ----------------------------------

// "inf", "-Infinity", "nan" as numpy and spreadsheets write what is no finite number: the sign
// (-1 for a minus), or nothing for another text.
std::optional<int> NonFiniteWord(std::string_view word) {
    word = Trimmed(word);
    int sign = 1;
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
        sign = word[0] == '-' ? -1 : 1;
        word.remove_prefix(1);
    }
    std::string upper = Upper(std::string(word.substr(0, 9)));
    if (word.size() <= 9 && (upper == "INF" || upper == "INFINITY" || upper == "NAN")) return upper == "NAN" ? 0 : sign;
    return std::nullopt;
}

// The CSV reading of a text, or nothing (with why) when it holds fewer than two rows of numbers.
// A level of -inf is a null (in dB); +inf and nan are no level, and refused with their line.
std::optional<ImportedFile> ReadCsv(std::string_view text, CsvUnits units, std::string& why) {
    char separator = ',';
    if (text.find(';') != std::string_view::npos) separator = ';';
    else if (text.find('\t') != std::string_view::npos) separator = '\t';
    ImportedFile file;
    file.format = ImportFormat::Csv;
    ImportedCut cut;
    cut.cut = "H";
    int firstNull = 0;     // the line of the first -inf level
    int firstNegative = 0; // and of the first negative one, with its text
    std::string negative;
    std::string fields[2];
    LineCursor lines(text);
    for (std::string_view line; lines.Next(line);) {
        // The first two fields only: a line of millions of fields is never split whole.
        std::size_t split = line.find(separator);
        if (split == std::string_view::npos) continue;
        std::size_t end = line.find(separator, split + 1);
        fields[0].assign(line.substr(0, split));
        fields[1].assign(line.substr(split + 1, end == std::string_view::npos ? end : end - split - 1));
        if (separator != ',')
            for (auto& field : fields)
                if (IsCommaNumber(Trim(field))) std::replace(field.begin(), field.end(), ',', '.');
        std::optional<double> angle = Number(fields[0]);
        std::optional<double> level = Number(fields[1]);
        if (angle && !level) {
            if (std::optional<int> sign = NonFiniteWord(fields[1])) {
                if (*sign >= 0) Fail(lines.Number(), "nível que não é um número (" + Trim(fields[1]) + ")");
                if (!firstNull) firstNull = lines.Number();
                level = -std::numeric_limits<double>::infinity();
            }
        }
        if (!angle || !level) continue; // a header line
        if (*level < 0 && std::isfinite(*level) && !firstNegative) {
            firstNegative = lines.Number();
            negative = Trim(fields[1]);
        }
        AddPoint(file, cut, lines.Number(), {*angle, *level});
    }
    if (cut.points.size() < 2) {
        why = std::to_string(cut.points.size()) + " linhas de ângulo e nível";
        return std::nullopt;
    }
    double low = cut.points[0].value, high = low;
    for (const auto& p : cut.points) {
        low = std::min(low, p.value);
        high = std::max(high, p.value);
    }
    switch (units) {
    case CsvUnits::Preset: cut.unit = low >= 0 && high == 1 ? ImportUnit::Linear : ImportUnit::DecibelLevel; break;
    case CsvUnits::Decibel: cut.unit = ImportUnit::DecibelLevel; break;
    case CsvUnits::Attenuation: cut.unit = ImportUnit::Attenuation; break;
    case CsvUnits::Field: cut.unit = ImportUnit::Linear; break;
    }
    // -inf is a null only in dB; a field is never negative.
    if (firstNull && cut.unit != ImportUnit::DecibelLevel) Fail(firstNull, "nível que não é um número (-inf)");
    if (cut.unit == ImportUnit::Linear && firstNegative)
        Fail(firstNegative, "nível de campo negativo (" + negative + ")");
    file.cuts.push_back(std::move(cut));
    return file;
}

// ---- SPLAT!/Signal-Server: a .az and a .el of "angle field" lines after one header line ------------

// The word of `line` that starts at or after `at`, moving `at` past it; empty at the line's end.
// Words one at a time: a line of millions of words is never held as a list of them.
std::string_view NextWord(std::string_view line, std::size_t& at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    return line.substr(start, at - start);
}

// One SPLAT! file's cut: its header line's first two numbers and its points; ";" starts a comment.
// False for a file with no line that holds a word (empty, blanks or only comments).
bool ReadSplatCut(std::string_view text, bool vertical, ImportedFile& file) {
    ImportedCut cut;
    cut.vertical = vertical;
    cut.cut = vertical ? "V" : "H";
    cut.unit = ImportUnit::Linear;
    std::vector<double> header; // the rotation or tilt, and the tilt's azimuth
    bool headed = false;
    LineCursor lines(text);
    for (std::string_view line; lines.Next(line);) {
        line = line.substr(0, line.find(';'));
        std::size_t at = 0;
        std::string_view first = NextWord(line, at);
        if (first.empty()) continue;
        if (!headed) {
            for (std::string_view w = first; !w.empty() && header.size() < 2; w = NextWord(line, at))
                if (std::optional<double> n = Number(w)) header.push_back(*n);
            if (header.empty()) Fail(lines.Number(), "a primeira linha não é um número");
            headed = true;
            continue;
        }
        std::string_view second = NextWord(line, at);
        std::optional<double> angle = Number(first);
        std::optional<double> field = second.empty() ? std::nullopt : Number(second);
        if (!angle || !field) Fail(lines.Number(), "ponto que não é um número");
        if (*field < 0) Fail(lines.Number(), "nível de campo negativo (" + std::string(second) + ")");
        AddPoint(file, cut, lines.Number(), {*angle, *field});
    }
    if (!headed) return false;
    if (!vertical && header[0] != 0) {
        for (auto& p : cut.points) p.angle += header[0];
        file.notices.push_back("rotação de " + PlainNumberText(header[0]) + "° do .az aplicada ao corte horizontal");
    }
    if (vertical && header[0] != 0)
        file.notices.push_back("tilt mecânico de " + PlainNumberText(header[0]) + "°" +
                               (header.size() > 1 ? " no azimute " + PlainNumberText(header[1]) + "°" : std::string()) +
                               " (não aplicado)");
    file.cuts.push_back(std::move(cut));
    return true;
}

} // namespace

ImportResult ReadImport(std::string_view bytes) { return ReadImportBytes(std::string(bytes)); }

ImportResult ReadImportBytes(std::string&& bytes, CsvUnits units) {
    ImportResult result;
    // One text at a time: the bytes become the text in place where they can.
    std::string text;
    if (std::optional<std::string> wide = DecodeUtf16WithMark(bytes)) {
        std::string().swap(bytes);
        text = std::move(*wide);
    } else {
        DecodeInPlace(bytes);
        text = std::move(bytes);
    }
    PlainMinus(text);
    std::string_view first;
    {
        LineCursor lines(text);
        for (std::string_view line; lines.Next(line);)
            if (!Trimmed(line).empty()) {
                first = line;
                break;
            }
    }
    if (first.empty()) {
        result.refusal = "não é NSMA/TIA (sem REVNUM), nem MSI/Planet (sem HORIZONTAL/VERTICAL), nem Radio Mobile "
                         "(arquivo vazio), nem CSV (arquivo vazio)";
        return result;
    }
    try {
        if (Upper(Trim(first)).rfind("REVNUM:,", 0) == 0) {
            result.recognised = true;
            result.file = ReadTagged(text);
        } else {
            // A decimal comma is read as such only in the layouts whose fields commas never separate
            // (MSI/Planet, Radio Mobile); a CSV table says its own separator.
            TextShape shape = ShapeOf(text);
            if ((shape.named && shape.sectioned) || shape.filled == 360 || shape.filled == 720) {
                if (UseDecimalPoints(text)) shape = ShapeOf(text);
            }
            if (shape.named && shape.sectioned) {
                result.recognised = true;
                result.file = ReadMsi(text);
            } else {
                std::string msi = !shape.sectioned ? "sem HORIZONTAL/VERTICAL" : "sem NAME nas três primeiras linhas";
                std::string radioMobile;
                std::vector<double> values;
                if (shape.filled != 360 && shape.filled != 720) {
                    radioMobile = std::to_string(shape.filled) + " valores; esperava 360 ou 720";
                } else {
                    LineCursor lines(text);
                    for (std::string_view line; radioMobile.empty() && lines.Next(line);) {
                        if (Trimmed(line).empty()) continue;
                        std::optional<double> v = Number(line);
                        if (v) values.push_back(*v);
                        else radioMobile = "o valor " + std::to_string(values.size() + 1) + " não é um número";
                    }
                }
                std::string csv;
                if (radioMobile.empty()) {
                    result.recognised = true;
                    result.file = ReadRadioMobile(values);
                } else if (std::optional<ImportedFile> table = ReadCsv(text, units, csv)) {
                    result.recognised = true;
                    result.file = std::move(table);
                } else {
                    result.refusal = "não é NSMA/TIA (sem REVNUM), nem MSI/Planet (" + msi + "), nem Radio Mobile (" +
                                     radioMobile + "), nem CSV (" + csv + ")";
                    return result;
                }
            }
        }
    } catch (const ReadFailure& failure) {
        result.file.reset();
        result.recognised = true; // a reader's refusal: the format was known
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
    // Radio Mobile lines and CSV rows are the program's own angles; an MSI or SPLAT! elevation is
    // counted downwards from the front horizon.
    if (!vertical || format == ImportFormat::RadioMobile || format == ImportFormat::Csv) return Wrap360(angle);
    if (format == ImportFormat::Msi || format == ImportFormat::Splat) return Wrap360(90 + angle);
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
    if (pattern.vertical && std::abs(front) > 45)
        return "o pico do corte vertical está " + std::to_string(std::abs(front)) + "° " +
               (front < 0 ? "acima" : "abaixo") + " do horizonte: Girar " + std::to_string(-front) + "?";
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
    if (pattern.uncoveredDegrees > 0)
        notices.push_back("Cobertura parcial: " + std::to_string(pattern.uncoveredDegrees) + " graus sem dados");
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

CsvUnits CsvUnitsNamed(const std::string& name) {
    if (name == "db") return CsvUnits::Decibel;
    if (name == "attenuation") return CsvUnits::Attenuation;
    if (name == "field") return CsvUnits::Field;
    return CsvUnits::Preset;
}

namespace {
bool IsSplatHalf(const std::string& path) {
    std::string extension = ToLowerAscii(path.size() >= 3 ? path.substr(path.size() - 3) : path);
    return extension == ".az" || extension == ".el";
}

// The names a half of the pair may have beside `given`: in the case the given file's extension is
// written in first ("X.AZ" finds "X.EL"), then in the other.
std::vector<std::string> HalfNames(const std::string& given, bool vertical) {
    std::string stem = given.substr(0, given.size() - 3);
    bool upper = given[given.size() - 2] == 'A' || given[given.size() - 2] == 'E';
    std::string lower = vertical ? ".el" : ".az", capital = vertical ? ".EL" : ".AZ";
    return upper ? std::vector<std::string>{stem + capital, stem + lower}
                 : std::vector<std::string>{stem + lower, stem + capital};
}

} // namespace

std::vector<std::string> SplatHalfPaths(const std::string& path) {
    if (!IsSplatHalf(path)) return {};
    std::vector<std::string> names = HalfNames(path, false);
    for (std::string& name : HalfNames(path, true)) names.push_back(std::move(name));
    return names;
}

namespace {
std::string FileName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

ImportResult ReadImportFile(const std::string& path, std::string&& bytes, CsvUnits units) {
    return IsSplatHalf(path) ? ReadImportFile(path, units) : ReadImportBytes(std::move(bytes), units);
}

ImportResult ReadImportFile(const std::string& path, CsvUnits units) {
    if (IsSplatHalf(path)) {
        ImportResult result;
        result.recognised = true;
        ImportedFile file;
        file.format = ImportFormat::Splat;
        // A half that is not there is the common case (a pattern of one plane); one that is there
        // and cannot be read, or holds nothing, is said by its name.
        std::vector<std::string> unread;
        try {
            for (bool vertical : {false, true}) {
                std::string bytes, reason, name;
                for (const std::string& candidate : HalfNames(path, vertical)) {
                    name = candidate;
                    reason = ReadFileOrReason(candidate, bytes);
                    if (reason != "o arquivo não existe") break;
                }
                if (reason == "o arquivo não existe") continue;
                if (!reason.empty()) {
                    unread.push_back(FileName(name) + ": " + reason);
                    continue;
                }
                DecodeInPlace(bytes);
                try {
                    if (!ReadSplatCut(bytes, vertical, file)) unread.push_back(FileName(name) + ": arquivo vazio");
                } catch (const ReadFailure& failure) {
                    throw ReadFailure{FileName(name) + ": " + failure.message};
                }
            }
        } catch (const ReadFailure& failure) {
            result.error = failure.message;
            return result;
        }
        if (file.cuts.empty()) {
            std::string why;
            for (const auto& text : unread) why += (why.empty() ? "" : "; ") + text;
            result.error = why.empty() ? "nem o .az nem o .el puderam ser lidos" : why;
            return result;
        }
        for (const auto& text : unread) file.notices.push_back(text);
        result.file = std::move(file);
        return result;
    }
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        ImportResult unreadable;
        unreadable.error = ReadFailureReason(path);
        return unreadable;
    }
    return ReadImportBytes(std::move(bytes), units);
}

} // namespace zorodod
