/*
 * Reads MSI/Planet text into an ImportedFile and writes the program's cuts back as MSI text.
 * Reading goes line by line: while a HORIZONTAL or VERTICAL section is open, a line starting with
 * a number is one of its points, and any other line closes the section and is read as a "KEY
 * value" header. Frequency and polarisation are copied into each cut as it opens, so only keys
 * that come before a section reach it. Writing puts the header keys first, then 360 horizontal and
 * 360 vertical lines.
 */
#include "formats/Formats.h"

#include <algorithm>
#include <cmath>

#include "formats/Reading.h"
#include "formats/Writing.h"
#include "pattern/Plane.h"
#include "text/NumberForms.h"
#include "text/TextCodec.h"

namespace zorodod {

using namespace reading;
using namespace writing;

// ---- Reading: "KEY value" lines, HORIZONTAL n and VERTICAL n sections ---------------------------

ImportedFile ReadMsi(std::string_view text) {
    ImportedFile file;
    file.format = ImportFormat::Msi;
    std::string frequency, polarisation, tiltKey;
    ImportedCut* open = nullptr;
    // The count a section announces, which finish compares with the points actually read.
    double announced = 0; // as read, however large
    auto finish = [&] {
        // A mismatch is only a notice, never a failure: "HORIZONTAL 360" followed by 358 points
        // reads as "Corte 1: HORIZONTAL 360, 358 pontos lidos". The open cut is always the last
        // one added, so cuts.size() is its 1-based number.
        if (open && announced != static_cast<double>(open->points.size()))
            file.notices.push_back("Corte " + std::to_string(file.cuts.size()) + ": " +
                                   (open->vertical ? "VERTICAL " : "HORIZONTAL ") + PlainNumberText(announced) + ", " +
                                   std::to_string(open->points.size()) + " pontos lidos");
        // Cleared before any NewCut, whose push_back can move the cuts and leave an old pointer
        // dangling.
        open = nullptr;
    };
    std::vector<std::string_view> tokens; // the words of a line, kept from line to line
    LineCursor lines(text);
    for (std::string_view line; lines.Next(line);) {
        int lineNumber = lines.Number();
        SplitWordViews(line, " \t", tokens);
        if (tokens.empty()) continue;
        // A leading number counts as a point only inside a section; elsewhere it reaches the key
        // chain, matches no key and is ignored.
        if (std::optional<double> angle = open ? Number(tokens[0]) : std::nullopt) {
            std::optional<double> level = tokens.size() >= 2 ? Number(tokens[1]) : std::nullopt;
            if (!level) Fail(lineNumber, "ponto que não é um número");
            AddPoint(file, *open, lineNumber, {*angle, *level});
            continue;
        }
        finish();
        std::string key = Upper(std::string(tokens[0]));
        // The key is the line's first word, so its first occurrence is its own position; the value
        // is the rest of the line, inner blanks kept.
        std::size_t keyEnd = line.find(tokens[0]) + tokens[0].size();
        std::string value = Trim(line.substr(keyEnd));
        if (key == "HORIZONTAL" || key == "VERTICAL") {
            std::optional<double> n = tokens.size() >= 2 ? Number(tokens[1]) : std::nullopt;
            // The count must be a whole number of zero or more: "VERTICAL 360.5" or "VERTICAL"
            // alone ends the read.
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
        } else if (key == "H_WIDTH" || key == "V_WIDTH" || key == "FRONT_TO_BACK") {
            // A stated figure that is not a number is dropped without a notice.
            if (Number(value))
                (key == "H_WIDTH"   ? file.horizontalWidth
                 : key == "V_WIDTH" ? file.verticalWidth
                                    : file.frontToBack) = Trim(value);
        } else if (key == "MECHANICAL_TILT") {
            if (Number(value)) file.mechanicalTilt = Trim(value);
        } else if (key == "GAIN") {
            std::string written = FieldValue(value);
            // A gain without a unit is taken as dBd; an unparsable one leaves gain and unit empty.
            if (!written.empty() && !ParseGain(written, file.gain, file.gainUnit, "dBd")) // dBd: the layout's unit
                file.notices.push_back("Ganho \"" + written + "\" não é um número: o campo fica vazio");
        }
    }
    finish();
    // Runs before the split, while the model still holds the whole NAME.
    if (file.tilt.empty()) file.tilt = TiltFromName(file.model);
    // Done after the whole file is read, so a MAKE line that follows NAME still splits it.
    SplitMakerAndModel(file.model, file.maker, file.model);
    return file;
}

// ---- Writing ----------------------------------------------------------------------------------------

ExportResult WriteMsi(const ExportSource& source, const std::optional<Cut>& h, const std::optional<Cut>& v,
                      Writer& writer) {
    ExportResult result;
    std::vector<std::string> lines;
    // The model, else the maker, else the source file's name.
    std::string name = !source.name.empty() ? source.name : !source.maker.empty() ? source.maker : source.fileStem;
    if (name.empty()) {
        writer.Missing("NAME");
        // NAME is always written; with no source name at all the writer is told and a placeholder
        // is used.
        name = "sem nome";
    }
    lines.push_back("NAME " + OneLineField(name));
    auto field = [&](const char* key, const std::string& value) {
        if (value.empty()) writer.Missing(key);
        else lines.push_back(std::string(key) + " " + value);
    };
    field("MAKE", source.maker);
    field("FREQUENCY", source.frequency);
    // The maker's figures when the source states them, else computed from the cuts.
    auto stated = [](const std::string& given, const std::string& computed) {
        return given.empty() ? computed : given;
    };
    if (h) field("H_WIDTH", stated(source.horizontalWidth, OneDecimal(HalfPowerWidth(*h))));
    if (v) field("V_WIDTH", stated(source.verticalWidth, OneDecimal(HalfPowerWidth(*v))));
    // The front-to-back ratio, unless the source states one, is the negated dB level 180° from the
    // cut's peak, with one decimal.
    if (h) field("FRONT_TO_BACK", stated(source.frontToBack, FormatMask(-LevelDb(*h, Peak(*h) + 180), "0.0")));
    field("GAIN", source.gain.empty() ? "" : source.gain + " " + (source.gainUnit.empty() ? "dBd" : source.gainUnit));
    field("TILT", source.tilt);
    field("POLARIZATION", source.polarisation);
    if (!source.comment.empty()) lines.push_back("COMMENT " + OneLineField(source.comment));
    // A missing cut is written flat, as 360 lines of "0.00", and reported in a notice.
    if (!h || !v) result.notices.push_back(FlatPlaneNotice(PatternFormat::Msi, !h));
    // Only angles 0..359 are written; sample 360 of the Cut is not.
    lines.push_back("HORIZONTAL 360");
    for (int a = 0; a < 360; ++a)
        lines.push_back(std::to_string(a) + " " +
                        (h ? writer.AttenuationText((*h)[static_cast<std::size_t>(a)]) : "0.00"));
    lines.push_back("VERTICAL 360");
    // The vertical angle counted downwards from the front horizon: m = p - 90.
    for (int m = 0; m < 360; ++m)
        lines.push_back(std::to_string(m) + " " + (v ? writer.AttenuationText(VerticalAt(*v, m)) : "0.00"));
    // One file, whose suffix replaces the output's extension.
    result.files.push_back({".msi", Join(lines)});
    return result;
}

} // namespace zorodod
