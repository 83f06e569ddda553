/*
 * Turns loaded slots and pattern analyses into the cuts, figures and tables the program shows, and
 * into the text and CSV they are written as. ReadSlotCut normalises one slot on a grid of its own,
 * turns a vertical ".pat" cut the reader left unturned, and works out its directivity;
 * PairDirectivity does the same for a horizontal and a vertical cut together. The rounding and
 * text helpers fix each number's form, and the figure and table builders go through them so every
 * output shows the same values; FiguresText, TableText and CsvText then write figures or tables
 * out. CompositeFileBytes packs a composite cut and its sources into a point file.
 */
#include "analysis/AnalysisReport.h"

#include <algorithm>
#include <cmath>

#include "display/PatternParameters.h"
#include "files/SlotOpening.h"
#include "files/import/PatternImport.h"
#include "pattern/Angles.h"
#include "pattern/Plane.h"
#include "store/Levels.h"
#include "text/NumberForms.h"
#include "text/TextCodec.h"

namespace zorodod {

std::optional<SlotCut> ReadSlotCut(const PatternStore& store, int slot, const std::string& fileName,
                                   bool forceVertical) {
    int count = slot == kSlotA ? store.SampleCountA : store.SampleCountB;
    // A slot holding fewer than 360 samples gives no cut; neither, just below, does one that
    // NormalizeSamples rejects.
    if (count < 360) return std::nullopt;
    // The slot alone, normalised apart from the store (the slots and the display stay as they are).
    auto norm = std::make_unique<SampleGrid>();
    if (!NormalizeSamples(slot, count, store.PatternSamples, *norm)) return std::nullopt;
    std::string extension = SlotExtension(store, slot, fileName);
    const std::string& plane = store.IdentityFields(slot, 2);
    // Read as the directivity reads the file alone; a vertical ".pat" cut turned to its horizon.
    OneFileDirectivity reading = DirectivityOfOneFile(extension, plane);
    if (forceVertical && !reading.verticalPat) reading = {0, 1, false}; // read as a vertical cut: its formula
    // Turning only when the reader has not already turned the cut keeps a vertical .pat cut from
    // being turned twice.
    bool turn = reading.verticalPat && !ReaderTurnedVerticalCut(store, slot);

    SlotCut cut;
    cut.vertical = forceVertical || extension == "ver" || (extension == "pat" && IsVerticalCutName(plane));
    for (int d = 0; d < 360; ++d)
        cut.samples[static_cast<std::size_t>(d)] = (*norm)(slot, (turn ? (d + 270) % 360 : d) + 1).Number();
    // The turned samples go back into the scratch grid, with 360° repeating 0°, so the directivity
    // integrates the turned cut.
    if (turn)
        for (int d = 0; d <= 360; ++d) (*norm)(slot, d + 1) = cut.samples[static_cast<std::size_t>(d % 360)];
    const CutPoints& own = store.SlotPoints[static_cast<std::size_t>(slot)];
    if (!own.empty()) {
        cut.points = own;
        if (turn) {
            // Points turn by +90° as the samples do. Wrapping moves 300° to 30°, so they are
            // sorted again, and the gap's ends turn too.
            for (CutPoint& point : cut.points.points) point.angle = Wrap360(point.angle + 90);
            std::sort(cut.points.points.begin(), cut.points.points.end(),
                      [](const CutPoint& x, const CutPoint& y) { return x.angle < y.angle; });
            if (cut.points.gap)
                cut.points.gap =
                    std::make_pair(Wrap360(cut.points.gap->first + 90), Wrap360(cut.points.gap->second + 90));
        }
    } else cut.points = PointsOfSamples(cut.samples);
    std::optional<double> directivity =
        Directivity(*norm, slot, slot, reading.horizontalExponent, reading.verticalExponent);
    // Rounded here to 0.01 dB, the directivity reads the same in every output.
    if (directivity) cut.directivityDbi = RoundHundredth(*directivity);
    return cut;
}

std::optional<double> PairDirectivity(const SlotCut& horizontal, const SlotCut& vertical) {
    auto grid = std::make_unique<SampleGrid>();
    // The horizontal cut fills slot A and the vertical one slot B of a scratch grid, each divided
    // by its own maximum; a maximum that is not positive, NaN included, gives no directivity.
    for (const auto& [slot, cut] : {std::pair<int, const SlotCut*>{kSlotA, &horizontal}, {kSlotB, &vertical}}) {
        double max = *std::max_element(cut->samples.begin(), cut->samples.end());
        if (!(max > 0)) return std::nullopt;
        for (int d = 0; d <= 360; ++d) (*grid)(slot, d + 1) = cut->samples[static_cast<std::size_t>(d % 360)] / max;
    }
    std::optional<double> directivity = Directivity(*grid, kSlotA, kSlotB, 1, 1);
    if (directivity) directivity = RoundHundredth(*directivity);
    return directivity;
}

double RoundAngle(double degrees) {
    // fmod keeps the sign, so a negative angle gets 360 added: -0.04 gives 359.96, which rounds to
    // 360.0 and wraps to 0.0.
    double a = RoundTenth(std::fmod(degrees, 360.0) + (degrees < 0 ? 360 : 0));
    return a >= 360 ? a - 360 : a;
}
// Adding 0.0 turns the negative zero that rounding -0.04 gives into positive zero.
double RoundTenth(double value) { return std::round(value * 10) / 10 + 0.0; }
double RoundHundredth(double value) { return std::round(value * 100) / 100 + 0.0; }
double RoundTenThousandth(double value) { return std::round(value * 10000) / 10000 + 0.0; }

std::string AngleText(double degrees) { return FormatMask(RoundAngle(degrees), "0.0"); }
std::string TenthText(double value) { return FormatMask(value, "0.0"); }
std::string HundredthText(double value) { return FormatMask(value, "0.00"); }

std::string KilowattText(double kw) {
    double magnitude = std::abs(kw);
    int decimals = 0;
    // The decimals give four significant digits: 12.34 has floor(log10) 1, so 2 decimals, and
    // 0.001234 has -3, so 6. Zero and magnitudes of 1000 or more get none, and 15 caps tiny
    // values.
    if (magnitude > 0 && magnitude < 1000)
        decimals = std::min(15, 3 - static_cast<int>(std::floor(std::log10(magnitude))));
    std::string mask = decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
    return FormatMask(kw, mask);
}

namespace {

template <typename T, typename F> std::string Or(const std::optional<T>& value, F format) {
    // An absent figure shows as kNoFigure; a present one goes through the given format.
    return value ? format(*value) : kNoFigure;
}

} // namespace

Figures AnalysisFigures(const PatternAnalysis& a, const std::optional<double>& directivityDbi, bool vertical,
                        const std::optional<double>& pairDirectivityDbi) {
    auto angle = [](double d) { return AngleText(d); };
    auto tenth = [](double d) { return TenthText(d); };
    auto level = [](double d) { return HundredthText(d); };
    std::optional<double> hpbwLeft, hpbwRight, nullLeft, nullRight;
    // Each edge pair spreads into two optionals, which stay empty when the pair is absent.
    if (a.hpbwEdgesDeg) std::tie(hpbwLeft, hpbwRight) = *a.hpbwEdgesDeg;
    if (a.firstNullsDeg) std::tie(nullLeft, nullRight) = *a.firstNullsDeg;
    Figures figures = {
        {"Pico (°)", AngleText(a.peakDeg)},
        {"HPBW interpolada (°)", Or(a.hpbwDeg, tenth)},
        {"Meia potência, borda esquerda (°)", Or(hpbwLeft, angle)},
        {"Meia potência, borda direita (°)", Or(hpbwRight, angle)},
        {"Largura a -10 dB (°)", Or(a.bw10Deg, tenth)},
        {"FNBW (°)", Or(a.fnbwDeg, tenth)},
        {"Primeiro nulo à esquerda (°)", Or(nullLeft, angle)},
        {"Primeiro nulo à direita (°)", Or(nullRight, angle)},
        {"Primeiro lóbulo lateral (dB)", Or(a.firstSidelobeDb, level)},
        {"Primeiro lóbulo lateral (°)", Or(a.firstSidelobeDeg, angle)},
        {"Maior lóbulo lateral (dB)", Or(a.maxSidelobeDb, level)},
        {"Maior lóbulo lateral (°)", Or(a.maxSidelobeDeg, angle)},
        {"Frente-costas, pico+180° (dB)", Or(a.frontToBackDb, level)},
        {"Frente-costas, 180° ±30° (dB)", Or(a.frontToBack30Db, level)},
        // The directivity integrates the whole circle: unknown where part of it is missing.
        {"Diretividade do corte (dBi)", Or(a.partial ? std::nullopt : directivityDbi, level)},
    };
    // The pair's row appears only when a pair directivity is given.
    if (pairDirectivityDbi) figures.push_back({"Diretividade do par H + V (dBi)", level(*pairDirectivityDbi)});
    if (vertical) {
        figures.push_back({"Tilt do feixe (°, positivo para baixo)", Or(a.tiltDeg, tenth)});
        figures.push_back({"Supressão do lóbulo superior (dB)", Or(a.upperSidelobeSuppressionDb, level)});
        figures.push_back({"Preenchimento de nulo (dB)", Or(a.nullFillDb, level)});
        figures.push_back({"Preenchimento de nulo (% do campo)", Or(a.nullFillPercent, level)});
    }
    return figures;
}

double ElevationOf(double angle) {
    double p = Wrap360(angle);
    // Elevation puts the horizon at 90° and 270°: 80° gives +10, 100° gives -10, 300° gives +30
    // and 180° gives -90.
    return p <= 180 ? 90 - p : p - 270;
}

Table ExtremesTable(const PatternAnalysis& a, bool vertical) {
    Table table = {{"extremo", "azimute (°)", "nível (dB)"}};
    if (vertical) table = {{"extremo", "ângulo (°)", "elevação (°)", "nível (dB)"}};
    std::size_t i = 0, j = 0;
    // The two lists are merged by angle, with a minimum winning a tie; the rows come out in angle
    // order when each list is in angle order.
    while (i < a.maxima.size() || j < a.minima.size()) {
        bool maximum = j >= a.minima.size() || (i < a.maxima.size() && a.maxima[i].angle < a.minima[j].angle);
        const Extreme& e = maximum ? a.maxima[i++] : a.minima[j++];
        if (vertical)
            table.push_back({maximum ? "máximo" : "mínimo", AngleText(e.angle),
                             TenthText(RoundTenth(ElevationOf(e.angle))), HundredthText(e.db)});
        else table.push_back({maximum ? "máximo" : "mínimo", AngleText(e.angle), HundredthText(e.db)});
    }
    return table;
}

Figures ErpFigures(const ErpTable& erp) {
    return {{"ERP máxima (kW)", KilowattText(erp.maxErpKw)},
            {"ERP máxima (dBk)", Or(erp.maxErpDbk, [](double d) { return HundredthText(d); })}};
}

Table ErpRowsTable(const ErpTable& erp, bool csvNames) {
    Table table = {{"azimute (°)", "campo", "ERP (kW)", "ERP (dBk)"}};
    // Only the header changes for the CSV names; the rows are formatted alike.
    if (csvNames) table[0] = {"azimute", "campo", "erp_kw", "erp_dbk"};
    for (const ErpRow& row : erp.rows)
        table.push_back({AngleText(row.azimuth), FormatMask(row.field, "0.0000"), KilowattText(row.kw),
                         Or(row.dbk, [](double d) { return HundredthText(d); })});
    return table;
}

Figures FmCheckFigures(const FmCheck& c) {
    // Without a max/min figure both verdicts show kNoFigure, whatever the flags say.
    auto verdict = [&](bool ok) { return std::string(!c.maxMinDb ? kNoFigure : ok ? "atende" : "não atende"); };
    auto level = [](double d) { return HundredthText(d); };
    return {{"Máximo/mínimo (dB)", Or(c.maxMinDb, level)},
            {"Máximo/mínimo ≤ 15 dB", verdict(c.maxMinOk)},
            {"Maior variação em 10° (dB)", Or(c.worstChangeDb, level)},
            {"Maior variação a partir de (°)", c.worstChangeDb ? AngleText(c.worstFromDeg) : kNoFigure},
            {"Variação ≤ 2 dB em 10° (aplicável à proteção dos §§ 73.213/73.215)", verdict(c.changeOk)},
            {"Campo RMS", Or(c.rmsField, [](double d) { return FormatMask(d, "0.0000"); })}};
}

Figures DifferenceFigures(const PatternDifference& d) {
    // atDeg indexes the 360 levels directly, so it must be a whole degree from 0 to 359.
    return {{"Maior diferença A - B (dB)", HundredthText(d.db[static_cast<std::size_t>(d.atDeg)])},
            {"Maior diferença em (°)", AngleText(d.atDeg)}};
}

Table DifferenceTable(const PatternDifference& d) {
    Table table = {{"azimute", "a_menos_b_db"}};
    for (int p = 0; p < 360; ++p) table.push_back({AngleText(p), HundredthText(d.db[static_cast<std::size_t>(p)])});
    return table;
}

std::string FiguresText(const Figures& figures) {
    std::string text;
    for (const auto& [label, value] : figures) text += label + '\t' + value + '\n';
    return text;
}

Table FiguresTable(const Figures& figures) {
    Table table;
    for (const auto& [label, value] : figures) table.push_back({label, value});
    return table;
}

std::string TableText(const Table& table) {
    std::string text;
    for (const auto& row : table) {
        // Tabs go between fields only, none before the first or after the last.
        for (std::size_t k = 0; k < row.size(); ++k) text += (k ? "\t" : "") + row[k];
        text += '\n';
    }
    return text;
}

std::string CsvText(const Table& table) {
    std::string text;
    for (const auto& row : table) {
        for (std::size_t k = 0; k < row.size(); ++k) {
            // A figure the pattern does not have is an empty cell, as a spreadsheet reads it.
            const std::string& field = row[k] == kNoFigure ? std::string() : row[k];
            if (k) text += ',';
            // A field free of comma, quote, CR and LF is written bare; any other is quoted with
            // each quote doubled, so a"b becomes "a""b".
            if (field.find_first_of(",\"\r\n") == std::string::npos) {
                text += field;
                continue;
            }
            text += '"';
            for (char c : field) text += c == '"' ? std::string("\"\"") : std::string(1, c);
            text += '"';
        }
        // Every row ends in CR LF, the last one included.
        text += "\r\n";
    }
    return text;
}

std::string CompositeParts(const std::vector<CompositeSource>& sources) {
    std::string text;
    for (std::size_t k = 0; k < sources.size(); ++k) {
        const CompositeSource& s = sources[k];
        // Only what follows the last '/' is kept: "dir/painel.hor" gives "painel.hor".
        std::size_t slash = s.name.find_last_of('/');
        std::string name = slash == std::string::npos ? s.name : s.name.substr(slash + 1);
        text += (k ? ", " : "") + name + "@" + PlainNumberText(s.azimuth);
        // A power of 1 is left out; any other follows a colon, as in @120:0.5.
        if (s.power != 1) text += ":" + PlainNumberText(s.power);
    }
    return text;
}

std::string CompositeFileBytes(const CutSamples& composite, const std::vector<CompositeSource>& sources,
                               Combination combination) {
    ImportedPattern pattern;
    pattern.vertical = false;
    // The 361 levels repeat 0° at 360°, closing the circle.
    for (int d = 0; d <= 360; ++d)
        pattern.levels[static_cast<std::size_t>(d)] = composite[static_cast<std::size_t>(d % 360)];
    // The identification's lines are short: the kind and count in the description, the parts (as
    // many as fit, "…" when some do not) in the additional line.
    std::string parts = CompositeParts(sources);
    // Past 80 characters, the parts keep 79 and the ellipsis makes 80.
    if (CharacterCount(parts) > 80) parts = Left(parts, 79) + "…";
    // The description counts the sources, "1 diagrama" for one and the plural for any other count.
    pattern.identity = {
        "",
        "horizontal",
        "",
        "",
        "",
        "",
        std::string(combination == Combination::Envelope ? "Composição (envoltória)" : "Composição (soma)") + " de " +
            std::to_string(sources.size()) + (sources.size() == 1 ? " diagrama" : " diagramas"),
        "composição",
        OneLineField(parts)};
    return PointFileBytes(pattern);
}

} // namespace zorodod
