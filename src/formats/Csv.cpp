#include "formats/Formats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "formats/Reading.h"
#include "formats/Writing.h"
#include "pattern/Plane.h"
#include "text/NumberForms.h"
#include "text/TextCodec.h"

namespace zorodod {

using namespace reading;
using namespace writing;

// ---- Reading: angle and level columns, "," ";" or tab between them ---------------------------------

namespace {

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

} // namespace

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

// ---- Writing ----------------------------------------------------------------------------------------

ExportResult WriteCsv(const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer) {
    ExportResult result;
    for (bool vertical : {false, true}) {
        const std::optional<Cut>& cut = vertical ? v : h;
        if (!cut) continue;
        std::vector<std::string> lines = {"angulo,campo,nivel_db"};
        for (int a = 0; a < 360; ++a) {
            double field = (*cut)[static_cast<std::size_t>(a)];
            lines.push_back(std::to_string(a) + "," + writer.FieldText(field) + "," + writer.DbText(field));
        }
        result.files.push_back(
            {std::string(h && v ? (vertical ? "_v" : "_h") : "") + ".csv", JoinLines(lines, LineEnding::CrLf)});
    }
    return result;
}

} // namespace zorodod
