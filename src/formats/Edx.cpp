#include "formats/Formats.h"

#include <cmath>

#include "formats/Reading.h"
#include "text/NumberForms.h"
#include "text/TextCodec.h"

namespace zorodod {

using namespace reading;

// An EDX antenna file: "'description' gain type" on its first line, the azimuth pattern as
// "angle level" lines up to a line "999", then "cuts points" and each elevation cut as its
// azimuth followed by `points` lines "elevation level", the elevation positive above the horizon.
// Levels are fields relative to the maximum (type 1) or relative dB (type 2); the gain is in dBi.
// Blanks, tabs or commas separate the fields.

namespace {

// The word of `line` that starts at or after `at`, moving `at` past it: blanks, tabs and commas
// separate words.
std::string_view NextField(std::string_view line, std::size_t& at) {
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    while (at < line.size() && separator(line[at])) ++at;
    std::size_t start = at;
    while (at < line.size() && !separator(line[at])) ++at;
    return line.substr(start, at - start);
}

} // namespace

bool IsEdxHeader(std::string_view line) {
    std::string_view text = Trimmed(line);
    if (text.size() < 2 || text[0] != '\'') return false;
    std::size_t close = text.find('\'', 1);
    if (close == std::string_view::npos) return false;
    std::size_t at = close + 1;
    return Number(NextField(text, at)).has_value();
}

ImportedFile ReadEdx(std::string_view text) {
    ImportedFile file;
    file.format = ImportFormat::Edx;
    file.gainUnit = "dBi";
    LineCursor lines(text);
    std::string_view line;
    auto nextFilled = [&] {
        while (lines.Next(line))
            if (!Trimmed(line).empty()) return true;
        return false;
    };
    if (!nextFilled() || !IsEdxHeader(line)) Fail(lines.Number(), "a primeira linha não é 'descrição' ganho tipo");
    std::string_view header = Trimmed(line);
    std::size_t close = header.find('\'', 1);
    file.model = FieldValue(Trim(header.substr(1, close - 1)));
    std::size_t at = close + 1;
    std::string gain(NextField(header, at));
    if (Number(gain)) file.gain = gain;
    else file.notices.push_back("Ganho \"" + gain + "\" não é um número: o campo fica vazio");
    // The kind of level: 1 (or none) field, 2 relative dB.
    std::optional<double> kind = Number(NextField(header, at));
    ImportUnit unit = kind && *kind == 2 ? ImportUnit::DecibelLevel : ImportUnit::Linear;

    // The line's "angle level", refused with the line when it is not that.
    auto point = [&] {
        std::size_t word = 0;
        std::optional<double> angle = Number(NextField(line, word));
        std::string_view second = NextField(line, word);
        std::optional<double> level = second.empty() ? std::nullopt : Number(second);
        if (!angle || !level) Fail(lines.Number(), "ponto que não é um número");
        if (*level < 0 && unit == ImportUnit::Linear)
            Fail(lines.Number(), "nível de campo negativo (" + std::string(second) + ")");
        return ImportPoint{*angle, *level};
    };

    ImportedCut& azimuth = NewCut(file, lines.Number());
    azimuth.cut = "H";
    azimuth.unit = unit;
    bool ended = false;
    while (nextFilled()) {
        std::size_t word = 0;
        std::optional<double> first = Number(NextField(line, word));
        if (first && *first == 999 && NextField(line, word).empty()) {
            ended = true;
            break;
        }
        AddPoint(file, azimuth, lines.Number(), point());
    }
    if (!ended) Fail(lines.Number(), "o diagrama de azimute não termina em 999");
    if (!nextFilled()) return file; // no elevation cuts
    std::size_t word = 0;
    std::optional<double> cuts = Number(NextField(line, word));
    std::optional<double> points = Number(NextField(line, word));
    auto whole = [](std::optional<double> n) { return n && *n >= 0 && *n == std::floor(*n) && *n <= 1e9; };
    if (!whole(cuts) || !whole(points)) Fail(lines.Number(), "esperava o número de cortes e de pontos de elevação");
    // The elevation cut at azimuth 0 is the file's vertical cut; the others are its other azimuths.
    bool taken = false;
    for (double c = 0; c < *cuts; ++c) {
        if (!nextFilled()) Fail(lines.Number(), "faltam cortes de elevação");
        std::size_t w = 0;
        std::optional<double> bearing = Number(NextField(line, w));
        if (!bearing) Fail(lines.Number(), "azimute do corte de elevação que não é um número");
        ImportedCut* elevation = nullptr;
        if (!taken && *bearing == 0) {
            elevation = &NewCut(file, lines.Number());
            elevation->cut = "V";
            elevation->vertical = true;
            elevation->unit = unit;
            taken = true;
        }
        for (double p = 0; p < *points; ++p) {
            if (!nextFilled()) Fail(lines.Number(), "faltam pontos do corte de elevação");
            ImportPoint read = point();
            if (elevation) AddPoint(file, *elevation, lines.Number(), read);
        }
    }
    if (*cuts > 1)
        file.notices.push_back(PlainNumberText(*cuts) + " cortes de elevação: " +
                               (taken ? "lido o do azimute 0°" : "nenhum no azimute 0°, nenhum lido"));
    else if (*cuts == 1 && !taken) file.notices.push_back("o corte de elevação não está no azimute 0°: não lido");
    return file;
}

} // namespace zorodod
