/*
 * Holds the tables of readers and writers, builds every name list and dialog filter from them, and
 * routes bytes to a reader or a pattern to a writer. Import decodes the bytes, turns dashes into
 * minus signs, and judges the first non-blank line: a tagged or EDX header decides at once.
 * Otherwise a pass over the lines' shape picks MSI/Planet, then Radio Mobile (a fixed count of
 * number lines), then CSV. A ReadFailure thrown by any reader becomes the result's error. Export
 * puts each text field on one line, builds the relative cuts, lets one Writer gather notices, and
 * appends them to the chosen writer's result.
 */
#include "formats/Registry.h"

#include <algorithm>

#include "formats/Formats.h"
#include "formats/Reading.h"
#include "formats/Writing.h"
#include "pattern/Angles.h"
#include "text/NumberForms.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

using namespace reading;

// Built once, on the first call. The order of its entries is the order of ReaderNames and of the
// reader filters in ImportFilter.
const std::vector<ReaderEntry>& Readers() {
    static const std::vector<ReaderEntry> readers = {
        {ImportFormat::Tagged, "NSMA/TIA", "Diagramas NSMA/TIA", "*.adf;*.nsm;*.pat;*.txt",
         ElevationAngles::BelowUnlessAsked},
        {ImportFormat::Msi, "MSI/Planet", "Diagramas MSI/Planet", "*.msi;*.pln;*.txt", ElevationAngles::BelowFromFront},
        {ImportFormat::RadioMobile, "Radio Mobile", "Diagramas Radio Mobile", "*.ant", ElevationAngles::Program},
        {ImportFormat::Splat, "SPLAT!", "Diagramas SPLAT!", "*.az;*.el", ElevationAngles::BelowFromFront},
        {ImportFormat::Csv, "CSV", "Tabelas CSV", "*.csv;*.txt", ElevationAngles::Program},
        {ImportFormat::Edx, "EDX", "Diagramas EDX", "*.pat", ElevationAngles::AboveFromFront},
    };
    return readers;
}

// A linear search. A format missing from the table falls back to the first entry (the tagged
// reader), so a reference is always returned.
const ReaderEntry& Reader(ImportFormat format) {
    for (const auto& reader : Readers())
        if (reader.format == format) return reader;
    return Readers().front();
}

// EDX's entry has no PatternFormat, so WriterOf and PatternFormatNamed never find it, yet its word
// and name still appear in WriterWords and WriterNamesWithExtensions.
const std::vector<WriterEntry>& Writers() {
    static const std::vector<WriterEntry> writers = {
        {"msi", "MSI/Planet", ".msi", ".msi", "Diagramas MSI/Planet (*.msi)|*.msi", PatternFormat::Msi},
        {"nsma", "NSMA", ".pat", ".pat", "Diagramas NSMA (*.pat)|*.pat", PatternFormat::Nsma},
        {"tia", "TIA/EIA-804-B", ".adf", ".adf", "Diagramas TIA/EIA-804-B (*.adf)|*.adf", PatternFormat::Tia},
        {"ant", "Radio Mobile", ".ant", ".ant", "Diagramas Radio Mobile (*.ant)|*.ant", PatternFormat::RadioMobile},
        {"splat", "SPLAT!", ".az/.el", ".az", "Diagramas SPLAT! (*.az)|*.az", PatternFormat::Splat},
        {"csv", "CSV", ".csv", ".csv", "Tabelas CSV (*.csv)|*.csv", PatternFormat::Csv},
        {"edx", "EDX", ".pat", ".pat", "Arquivos diagrama @EDX (*.pat)|*.pat", std::nullopt},
    };
    return writers;
}

namespace {

// Null for a format with no entry; the three lookups below turn that into an empty string.
const WriterEntry* WriterOf(PatternFormat format) {
    for (const auto& writer : Writers())
        if (writer.format == format) return &writer;
    return nullptr;
}

} // namespace

const char* ImportFormatName(ImportFormat format) { return Reader(format).name; }

// An exact, case-sensitive match. "edx" matches, but it yields the entry's empty format, so the
// result is the same as for an unknown word.
std::optional<PatternFormat> PatternFormatNamed(const std::string& name) {
    for (const auto& writer : Writers())
        if (name == writer.word) return writer.format;
    return std::nullopt;
}

const char* ExportExtension(PatternFormat format) {
    const WriterEntry* writer = WriterOf(format);
    return writer ? writer->extension : "";
}

const char* PatternFormatName(PatternFormat format) {
    const WriterEntry* writer = WriterOf(format);
    return writer ? writer->name : "";
}

const char* SaveFilter(PatternFormat format) {
    const WriterEntry* writer = WriterOf(format);
    return writer ? writer->saveFilter : "";
}

std::vector<std::string> WriterWords() {
    std::vector<std::string> words;
    for (const auto& writer : Writers()) words.emplace_back(writer.word);
    return words;
}

std::string ReaderNames() {
    std::string names;
    for (const auto& reader : Readers()) names += (names.empty() ? "" : ", ") + std::string(reader.name);
    return names;
}

// The last entry is joined with " ou " and the others with ", ": with the seven writers this ends
// "…, CSV (.csv) ou EDX (.pat)".
std::string WriterNamesWithExtensions() {
    std::string names;
    const auto& writers = Writers();
    for (std::size_t i = 0; i < writers.size(); ++i) {
        if (i) names += i + 1 == writers.size() ? " ou " : ", ";
        names += std::string(writers[i].name) + " (" + writers[i].extensions + ")";
    }
    return names;
}

// Built once: the pattern list of every entry goes between "(…)|" and "|", which gives the
// caption|patterns pairs the dialog takes.
const std::string& ImportFilter() {
    static const std::string filter = [] {
        // First, chosen when the dialog opens: every extension a reader takes, once.
        std::vector<std::string> patterns;
        // A pattern that several readers share enters only once, at its first place: "*.txt" from
        // the tagged reader, "*.pat" likewise, although later readers list them again.
        for (const auto& reader : Readers())
            for (const std::string& pattern : SplitAt(reader.filterPatterns, ';'))
                if (std::find(patterns.begin(), patterns.end(), pattern) == patterns.end()) patterns.push_back(pattern);
        std::string every;
        for (const std::string& pattern : patterns) every += (every.empty() ? "" : ";") + pattern;
        std::string all = "Todos os diagramas (" + every + ")|" + every + "|";
        for (const auto& reader : Readers())
            all +=
                std::string(reader.filterCaption) + " (" + reader.filterPatterns + ")|" + reader.filterPatterns + "|";
        return all + "Todos os arquivos (*.*)|*.*";
    }();
    return filter;
}

// Case-sensitive: "DB" falls through to the preset.
CsvUnits CsvUnitsNamed(const std::string& name) {
    if (name == "db") return CsvUnits::Decibel;
    if (name == "attenuation") return CsvUnits::Attenuation;
    if (name == "field") return CsvUnits::Field;
    return CsvUnits::Preset;
}

// A horizontal point only wraps. A vertical one goes through its reader's convention, so the front
// horizon lands at 90. Example: an MSI/Planet elevation of -5 (above the horizon) gives 90 + -5 =
// 85; an EDX elevation of 5 gives 90 - 5 = 85 as well.
double ProgramAngle(ImportFormat format, const ImportedCut& cut, std::size_t index, bool vertical,
                    bool elevationAbove) {
    double angle = cut.points[index].angle;
    if (!vertical) return Wrap360(angle);
    switch (Reader(format).elevation) {
    case ElevationAngles::Program: return Wrap360(angle);
    case ElevationAngles::BelowFromFront: return Wrap360(90 + angle);
    case ElevationAngles::AboveFromFront: return Wrap360(90 - angle);
    case ElevationAngles::BelowUnlessAsked: break;
    }
    // Only the tagged reader reaches here: `elevationAbove` picks which sign counts as above.
    return Wrap360(elevationAbove ? 90 - angle : 90 + angle);
}

// ---- Recognition: tagged and EDX files by their first line, the others by their shape -------------

namespace {

// What a pass over the lines tells of a text that is not tagged.
struct TextShape {
    std::size_t filled = 0; // lines with more than blanks
    bool named = false;     // NAME among the first three of them
    bool sectioned = false; // a "HORIZONTAL n" or "VERTICAL n" line
};

// Counts every non-blank line, and collects at most three words only from lines that start with a
// letter. So numeric point lines count toward `filled` without being split into words.
TextShape ShapeOf(std::string_view text) {
    TextShape shape;
    LineCursor lines(text);
    // The first three words of each line, nothing copied.
    std::array<std::string_view, 3> words;
    // An ASCII case-insensitive compare: `word` matches when it spells `upper` in any case.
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
        // OR-ing 0x20 lowers an ASCII capital, so one range test accepts both cases of a letter.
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
        // `filled` is raised only after this test, so NAME counts only on the first three
        // non-blank lines.
        if (shape.filled < 3 && is(words[0], "NAME")) shape.named = true;
        // `count` stops at three, so `count == 2` means exactly two words. "VERTICAL 360" sets the
        // flag; "VERTICAL 360 x" and "VERTICAL a" do not.
        if ((is(words[0], "HORIZONTAL") || is(words[0], "VERTICAL")) && count == 2 && Number(words[1]))
            shape.sectioned = true;
        ++shape.filled;
    }
    return shape;
}

} // namespace

// Copies the view, so ReadImportBytes can own and change the text, and uses the default CSV
// choice.
ImportResult ReadImport(std::string_view bytes) { return ReadImportBytes(std::string(bytes)); }

ImportResult ReadImportBytes(std::string&& bytes, const CsvChoice& units) {
    ImportResult result;
    // One text at a time: the bytes become the text in place where they can.
    std::string text;
    // A UTF-16 text with a mark is decoded into a new string, and the input is released by the
    // swap so both copies are not held at once. Any other text is decoded inside the input buffer.
    if (std::optional<std::string> wide = DecodeUtf16WithMark(bytes)) {
        std::string().swap(bytes);
        text = std::move(*wide);
    } else {
        DecodeInPlace(bytes);
        text = std::move(bytes);
    }
    // Runs before any recognition, so each reader and Number see a plain "-" sign.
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
    // An empty or all-blank file is refused with every format's reason, and `recognised` is left
    // unset.
    if (first.empty()) {
        result.refusal = "não é NSMA/TIA (sem REVNUM), nem MSI/Planet (sem HORIZONTAL/VERTICAL), nem Radio Mobile "
                         "(arquivo vazio), nem CSV (arquivo vazio)";
        return result;
    }
    try {
        // The tagged header is matched after trimming and upper-casing, so "revnum:," also
        // matches.
        if (Upper(Trim(first)).rfind("REVNUM:,", 0) == 0) {
            result.recognised = true;
            result.file = ReadTagged(text);
        } else if (IsEdxHeader(first)) {
            result.recognised = true;
            result.file = ReadEdx(text);
        } else {
            // A decimal comma is read as such only in the layouts whose fields commas never separate
            // (MSI/Planet, Radio Mobile); a CSV table says its own separator.
            TextShape shape = ShapeOf(text);
            // A Radio Mobile file is known only by its count of non-blank lines: exactly 360, 541
            // or 720.
            bool radioMobileCount = shape.filled == 360 || shape.filled == 541 || shape.filled == 720;
            if ((shape.named && shape.sectioned) || radioMobileCount) {
                // Decimal commas are turned into points only for text already shaped like
                // MSI/Planet or Radio Mobile. The shape is then taken again because the lines
                // changed.
                if (UseDecimalPoints(text)) shape = ShapeOf(text);
            }
            if (shape.named && shape.sectioned) {
                result.recognised = true;
                result.file = ReadMsi(text);
            } else {
                // The MSI/Planet reason names what was missing; a file with sections but no early
                // NAME gets the second text.
                std::string msi = !shape.sectioned ? "sem HORIZONTAL/VERTICAL" : "sem NAME nas três primeiras linhas";
                std::string radioMobile;
                std::vector<double> values;
                if (!radioMobileCount) {
                    radioMobile = std::to_string(shape.filled) + " valores; esperava 360, 541 ou 720";
                } else {
                    // Every non-blank line must be one whole number. The first line that is not
                    // stops the loop and gives its 1-based position among the values: a third line
                    // of "x" gives "o valor 3 não é um número".
                    LineCursor lines(text);
                    for (std::string_view line; radioMobile.empty() && lines.Next(line);) {
                        if (Trimmed(line).empty()) continue;
                        std::optional<double> v = Number(line);
                        if (v) values.push_back(*v);
                        else radioMobile = "o valor " + std::to_string(values.size() + 1) + " não é um número";
                    }
                }
                std::string csv;
                // An empty reason means the count matched and every line was a number. Otherwise
                // CSV is tried last, and it fills `csv` with its own reason when it refuses.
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
        // A reader threw after taking the file as its own: its message becomes the error and any
        // partial file is dropped.
        result.file.reset();
        result.recognised = true; // a reader's refusal: the format was known
        result.error = failure.message;
        return result;
    }
    // A reader that returned a file without a single cut is turned into an error with no file.
    if (result.file && result.file->cuts.empty()) {
        result.error = "o arquivo não tem cortes";
        result.file.reset();
    }
    return result;
}

ImportResult ReadImportFile(const std::string& path, std::string&& bytes, const CsvChoice& units) {
    // A SPLAT! half ignores the bytes already read and reads both halves by its path.
    return IsSplatHalf(path) ? ReadImportFile(path, units) : ReadImportBytes(std::move(bytes), units);
}

ImportResult ReadImportFile(const std::string& path, const CsvChoice& units) {
    if (IsSplatHalf(path)) return ReadSplatPair(path);
    std::string bytes;
    // A file that cannot be read gives only the error, with the reason for its path.
    if (!ReadWholeFile(path, bytes)) {
        ImportResult unreadable;
        unreadable.error = ReadFailureReason(path);
        return unreadable;
    }
    return ReadImportBytes(std::move(bytes), units);
}

// ---- Writing ------------------------------------------------------------------------------------

ExportResult ExportPattern(const ExportSource& typed, PatternFormat format) {
    // Each text field stays on its one header line, whatever was typed or read into it.
    ExportSource source = typed;
    // The loop changes a copy, so the caller's typed fields stay as they were.
    for (std::string* field : {&source.name, &source.maker, &source.frequency, &source.gain, &source.gainUnit,
                               &source.tilt, &source.polarisation, &source.comment})
        *field = OneLineField(*field);
    std::optional<Cut> h = source.horizontal ? writing::Relative(*source.horizontal) : std::nullopt;
    std::optional<Cut> v = source.vertical ? writing::Relative(*source.vertical) : std::nullopt;
    // With neither cut left after writing::Relative there is nothing to write, so the result holds
    // only the error.
    if (!h && !v) {
        ExportResult empty;
        empty.error = "Diagrama sem valores positivos: nada a converter";
        return empty;
    }
    // A single Writer serves the chosen format's writer, and its notices for that format are
    // appended afterwards.
    writing::Writer writer;
    ExportResult result;
    switch (format) {
    case PatternFormat::Msi: result = WriteMsi(source, h, v, writer); break;
    case PatternFormat::Nsma: result = WriteNsma(source, h, v, writer); break;
    case PatternFormat::Tia: result = WriteTia(source, h, v, writer); break;
    case PatternFormat::RadioMobile: result = WriteRadioMobile(h, v, writer); break;
    case PatternFormat::Splat: result = WriteSplat(h, v, writer); break;
    case PatternFormat::Csv: result = WriteCsv(h, v, writer); break;
    }
    for (const auto& notice : writer.Notices(format)) result.notices.push_back(notice);
    return result;
}

// The stem drops the extension only when the last dot follows the last slash, so "dir.v/x" keeps
// its name whole. Example: out "a/b.c.pat" with suffix "_h.pat" gives "a/b.c_h.pat". A lone ".msi"
// file keeps "a/b.msi" as it is.
std::string ExportPath(const std::string& out, const ExportedFile& file, std::size_t fileCount) {
    std::size_t slash = out.find_last_of('/');
    std::size_t dot = out.find_last_of('.');
    std::string stem =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? out.substr(0, dot) : out;
    // One file keeps OUT's name; a pair goes beside it ("x_h.pat", "x_v.pat"; SPLAT!'s "x.az", "x.el").
    bool beside = fileCount > 1 || file.suffix[0] == '_' || file.suffix == ".az" || file.suffix == ".el";
    // SPLAT! reads a name up to its first dot: a dot in the stem of its files becomes "_".
    if (file.suffix == ".az" || file.suffix == ".el")
        std::replace(stem.begin() + static_cast<long>(slash == std::string::npos ? 0 : slash + 1), stem.end(), '.',
                     '_');
    return beside ? stem + file.suffix : out;
}

} // namespace zorodod
