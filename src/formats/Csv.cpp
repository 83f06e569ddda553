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

namespace {

constexpr std::size_t kMostFields = 64; // a line's fields looked at: a line of millions is never split whole

// The fields of a line (at most kMostFields), trimmed, a decimal comma read as a point where
// commas do not separate the fields.
void FieldsOf(std::string_view line, char separator, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t at = 0;
    while (fields.size() < kMostFields) {
        std::size_t end = line.find(separator, at);
        std::string field = Trim(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (separator != ',' && IsCommaNumber(field)) std::replace(field.begin(), field.end(), ',', '.');
        fields.push_back(std::move(field));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
}

// A field as a level: a number, or -inf (a null in dB); +inf and nan are refused with their line.
std::optional<double> LevelOf(const std::string& field, int line) {
    if (std::optional<double> v = Number(field)) return v;
    if (std::optional<int> sign = NonFiniteWord(field)) {
        if (*sign >= 0) Fail(line, "nível que não é um número (" + field + ")");
        return -std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

bool Names(const std::string& name, std::initializer_list<const char*> words) {
    std::string upper = Upper(name);
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return upper.find(Upper(w)) != std::string::npos; });
}

} // namespace

// The CSV reading of a text, or nothing (with why) when it holds fewer than two rows of numbers,
// more than two numeric columns nobody chose between, or repeated blocks of angles nobody chose
// one of. A level of -inf is a null (in dB); +inf and nan are no level, and refused with their line.
std::optional<ImportedFile> ReadCsv(std::string_view text, const CsvChoice& choice, std::string& why) {
    char separator = ',';
    if (text.find(';') != std::string_view::npos) separator = ';';
    else if (text.find('\t') != std::string_view::npos) separator = '\t';
    ImportedFile file;
    file.format = ImportFormat::Csv;
    std::vector<std::string> fields, header, metaNames;
    auto isData = [&](int line) {
        return fields.size() >= 2 && Number(fields[0]) && LevelOf(fields[1], line).has_value();
    };

    // First the shape: the column names above the data, the most numeric columns of a data line,
    // and a network planner's metadata (its names' line, then its values).
    std::size_t numeric = 0;
    bool metadata = false;
    std::string frequency, polarisation;
    {
        LineCursor lines(text);
        bool data = false;
        for (std::string_view line; lines.Next(line);) {
            if (line.find(separator) == std::string_view::npos) continue;
            FieldsOf(line, separator, fields);
            if (!isData(lines.Number())) {
                if (data) continue;
                if (metadata && !metaNames.empty()) {
                    auto value = [&](std::initializer_list<const char*> words) -> std::string {
                        for (std::size_t k = 0; k < metaNames.size() && k < fields.size(); ++k)
                            if (Names(metaNames[k], words)) return FieldValue(fields[k]);
                        return {};
                    };
                    file.maker = value({"manufacturer"});
                    file.model = value({"model"});
                    file.description = value({"description"});
                    if (std::string at = value({"acquisition frequency"}); Number(at)) frequency = at;
                    if (std::string gain = value({"nominal gain"}); Number(gain)) {
                        file.gain = gain;
                        file.gainUnit = "dBi"; // the column's unit, dBi unless it says dBd
                        for (const auto& name : metaNames)
                            if (Names(name, {"nominal gain"}) && Names(name, {"dbd"})) file.gainUnit = "dBd";
                    }
                    if (std::string tilt = value({"electrical downtilt (degrees)"}); Number(tilt)) file.tilt = tilt;
                    polarisation = value({"polarization", "polarisation"});
                    metadata = false;
                    continue;
                }
                if (Names(fields[0], {"manufacturer"})) {
                    metaNames = fields;
                    metadata = true;
                    continue;
                }
                std::size_t named = 0;
                for (const auto& f : fields) named += !f.empty();
                if (named >= 2) header = fields;
                continue;
            }
            data = true;
            std::size_t count = 0;
            for (const auto& f : fields) count += !f.empty() && LevelOf(f, lines.Number()).has_value();
            numeric = std::max(numeric, count);
        }
    }

    // Which columns make which cut.
    struct Column {
        std::size_t level;
        bool vertical;
    };
    std::size_t angleColumn = 0;
    std::vector<Column> columns;
    bool own = header.size() >= 2 && (header[0] == "angulo" || header[0] == "angulo_vertical") && header[1] == "campo";
    auto find = [&](std::initializer_list<const char*> words) -> std::optional<std::size_t> {
        for (std::size_t k = 1; k < header.size(); ++k)
            if (Names(header[k], words)) return k;
        return std::nullopt;
    };
    std::optional<std::size_t> horizontal = find({"azimuth", "azimute", "horizontal"});
    std::optional<std::size_t> vertical = find({"elevation", "elevação", "elevacao", "vertical"});
    if (choice.angleColumn > 0) {
        angleColumn = static_cast<std::size_t>(choice.angleColumn - 1);
        columns.push_back({static_cast<std::size_t>(choice.levelColumn - 1), false});
    } else if (own) {
        columns.push_back({1, header[0] == "angulo_vertical"});
    } else if (numeric >= 3 && header.size() >= 3 && Names(header[0], {"angle", "angulo", "ângulo"}) && horizontal &&
               vertical) {
        columns.push_back({*horizontal, false});
        columns.push_back({*vertical, true});
    } else if (numeric > 2) {
        std::string names; // the first six, as the header names them
        for (std::size_t k = 0; k < std::min<std::size_t>(numeric, 6); ++k)
            names += (k ? ", " : "") + (k < header.size() && !header[k].empty() ? header[k] : std::to_string(k + 1));
        if (numeric > 6) names += ", …";
        why = std::to_string(numeric) + " colunas numéricas: " + names + " — use --columns";
        return std::nullopt;
    } else columns.push_back({1, false});

    // Then the points: each chosen column a cut, each restart of the angles at the first one a block.
    std::vector<std::vector<ImportedCut>> blocks; // [block][column]
    int firstNull = 0, firstNegative = 0;
    std::string negative;
    std::optional<double> blockStart;
    bool moved = false;
    LineCursor lines(text);
    for (std::string_view line; lines.Next(line);) {
        if (line.find(separator) == std::string_view::npos) continue;
        FieldsOf(line, separator, fields);
        if (!isData(lines.Number())) continue;
        std::size_t widest = angleColumn;
        for (const Column& c : columns) widest = std::max(widest, c.level);
        if (fields.size() <= widest) continue;
        std::optional<double> angle = Number(fields[angleColumn]);
        if (!angle) continue;
        // A block starts again when the angles come back to its first one after leaving it.
        if (!blockStart || (*angle == *blockStart && moved)) {
            blocks.emplace_back(columns.size());
            blockStart = *angle;
            moved = false;
        }
        moved = moved || *angle != *blockStart;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::optional<double> level = LevelOf(fields[columns[c].level], lines.Number());
            if (!level) continue;
            if (std::isinf(*level) && !firstNull) firstNull = lines.Number();
            if (*level < 0 && std::isfinite(*level) && !firstNegative) {
                firstNegative = lines.Number();
                negative = fields[columns[c].level];
            }
            // A planner's elevation cut counts its angle from the horizon, positive below it.
            double at = columns[c].vertical && !own ? *angle + 90 : *angle;
            AddPoint(file, blocks.back()[c], lines.Number(), {at, *level});
        }
    }
    std::size_t block = 0;
    if (blocks.size() > 1 && choice.block == 0) {
        why = std::to_string(blocks.size()) + " blocos de ângulos repetidos — use --block N";
        return std::nullopt;
    }
    if (choice.block > 0) {
        if (static_cast<std::size_t>(choice.block) > blocks.size()) {
            why = "--block " + std::to_string(choice.block) + ": o arquivo tem " + std::to_string(blocks.size()) +
                  (blocks.size() == 1 ? " bloco" : " blocos");
            return std::nullopt;
        }
        block = static_cast<std::size_t>(choice.block) - 1;
    }
    std::size_t points = blocks.empty() ? 0 : blocks[block][0].points.size();
    if (points < 2) {
        why = std::to_string(points) + " linhas de ângulo e nível";
        return std::nullopt;
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        ImportedCut cut = std::move(blocks[block][c]);
        cut.vertical = columns[c].vertical;
        cut.cut = cut.vertical ? "V" : "H";
        cut.frequency = frequency;
        cut.polarisation = polarisation;
        double low = cut.points.empty() ? 0 : cut.points[0].value, high = low;
        for (const auto& p : cut.points) {
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
        switch (own ? CsvUnits::Field : choice.units) {
        case CsvUnits::Preset: cut.unit = low >= 0 && high == 1 ? ImportUnit::Linear : ImportUnit::DecibelLevel; break;
        case CsvUnits::Decibel: cut.unit = ImportUnit::DecibelLevel; break;
        case CsvUnits::Attenuation: cut.unit = ImportUnit::Attenuation; break;
        case CsvUnits::Field: cut.unit = ImportUnit::Linear; break;
        }
        // -inf is a null only in dB; a field is never negative.
        if (firstNull && cut.unit != ImportUnit::DecibelLevel) Fail(firstNull, "nível que não é um número (-inf)");
        if (cut.unit == ImportUnit::Linear && firstNegative)
            Fail(firstNegative, "nível de campo negativo (" + negative + ")");
        if (cut.points.size() >= 2) file.cuts.push_back(std::move(cut));
    }
    return file;
}

// ---- Writing ----------------------------------------------------------------------------------------

ExportResult WriteCsv(const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer) {
    ExportResult result;
    for (bool vertical : {false, true}) {
        const std::optional<Cut>& cut = vertical ? v : h;
        if (!cut) continue;
        // The first column's name says the plane, so that the file reads back as it was written.
        std::vector<std::string> lines = {vertical ? "angulo_vertical,campo,nivel_db" : "angulo,campo,nivel_db"};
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
