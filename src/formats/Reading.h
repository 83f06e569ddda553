// What every reader of a maker's file shares: words, numbers and header values as the makers
// write them, a reader's refusal with its line, and the bounds of a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/PatternFile.h"

namespace zorodod::reading {

// The text without the blanks and tabs around it, as a view.
std::string_view Trimmed(std::string_view text);
std::string Trim(std::string_view text);
std::string Upper(std::string text);
// The dashes some producers write for minus (U+2010, U+2011, U+2012, U+2013, U+2212) as "-", in
// place and in one pass.
void PlainMinus(std::string& text);
// A whole field read as a number: blanks around it, an optional sign, nothing else.
std::optional<double> Number(std::string_view field);
// A header value as a field may take it: nothing for a placeholder ("None", "NaN") or for data a
// tool stored there (JSON text).
std::string FieldValue(const std::string& value);
// A gain with its unit: "15.0 dBd", "18.5dBi", "  3.43 dBi". False for what is not a number
// ("xx.xxdBi"), leaving gain and unit as they were.
bool ParseGain(const std::string& text, std::string& gain, std::string& unit, const std::string& defaultUnit);
// The company words that end a maker's name: "Sinclair Technologies Inc." ends at "Inc.".
bool IsCompanySuffix(const std::string& word);
// The maker and the model of a name: when the name starts with the maker (given, or when there is
// none, its words up to a company suffix or else its first word), the model is what follows it.
void SplitMakerAndModel(const std::string& name, std::string& maker, std::string& model);
// The electrical tilt a name gives as "…_04T…": "4".
std::string TiltFromName(const std::string& name);
// A field cut to its length keeping what identifies the antenna: a maker's name loses its
// trailing company words first, any other text keeps its beginning (where the model number is).
std::string FitMaker(const std::string& maker, std::size_t length);

// A reader's refusal of a file it recognised, with its line.
struct ReadFailure {
    std::string message;
};
[[noreturn]] void Fail(int line, const std::string& what);
// A new cut, after the check that the file holds no more cuts than a real one does.
ImportedCut& NewCut(ImportedFile& file, int line);
// A point more, after the check that the file holds no more points than a real one does.
void AddPoint(ImportedFile& file, ImportedCut& cut, int line, ImportPoint point);

// "-6,3": a number written with a decimal comma.
bool IsCommaNumber(std::string_view token);
// A line that begins with a number.
bool IsDataLine(std::string_view line);
// A text that writes its numbers with a decimal comma and uses the comma for nothing else, with
// points instead, in place; any other text as it is. Judged on the data lines (those that begin
// with a number): one comma number and no point number or other comma there decides it. True
// when it changed the text.
bool UseDecimalPoints(std::string& text);
// The word of `line` that starts at or after `at`, moving `at` past it; empty at the line's end.
// Words one at a time: a line of millions of words is never held as a list of them.
std::string_view NextWord(std::string_view line, std::size_t& at);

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

} // namespace zorodod::reading
