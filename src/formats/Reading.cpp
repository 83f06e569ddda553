#include "formats/Reading.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "text/NumberForms.h"
#include "text/TextCodec.h"

namespace zorodod::reading {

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

bool IsCommaNumber(std::string_view token) {
    std::size_t i = token.size() > 0 && (token[0] == '-' || token[0] == '+') ? 1 : 0;
    std::size_t comma = token.find(',');
    if (comma == std::string_view::npos || comma == i || comma + 1 == token.size()) return false;
    for (std::size_t k = i; k < token.size(); ++k)
        if (k != comma && !std::isdigit(static_cast<unsigned char>(token[k]))) return false;
    return true;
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

// The word of `line` that starts at or after `at`, moving `at` past it; empty at the line's end.
// Words one at a time: a line of millions of words is never held as a list of them.
std::string_view NextWord(std::string_view line, std::size_t& at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    return line.substr(start, at - start);
}

} // namespace zorodod::reading
