// The analysis as people read it: the cut a loaded slot gives, and the figures and tables in the
// words and number forms that the command line, the analysis window, its copy, its CSV and its
// printed sheet all show, so that each says the same.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pattern/PatternAnalysis.h"
#include "pattern/PatternTools.h"
#include "store/PatternStore.h"

namespace zorodod {

// The cut of a loaded slot: its samples for 0..359 (a vertical cut of a ".pat" file the reader did
// not turn is turned, as the directivity turns it, so that its horizon lies at 90°), whether it is
// a vertical cut (a ".ver", a ".pat" marked vertical, or `forceVertical`), its own points turned
// as its samples are, and the directivity the
// "Parâmetros" click gives for the slot alone.
struct SlotCut {
    CutSamples samples{};
    CutPoints points; // the cut's own points (its whole degrees when the slot keeps none); one is too few
    bool vertical = false;
    std::optional<double> directivityDbi;
};
std::optional<SlotCut> ReadSlotCut(const PatternStore& store, int slot, const std::string& fileName,
                                   bool forceVertical);

// The directivity of a horizontal and a vertical cut taken together, as "Parâmetros" gives it for
// a pair: the horizontal power over 360° and the vertical power times sin θ.
std::optional<double> PairDirectivity(const SlotCut& horizontal, const SlotCut& vertical);

// "—": a figure the pattern does not have.
inline constexpr const char* kNoFigure = "—";

// An angle within [0, 360) to 0.1° (359.96 is "0.0"); a width or a tilt to 0.1°; a level to 0.01 dB.
double RoundAngle(double degrees);
double RoundTenth(double value);
double RoundHundredth(double value);
double RoundTenThousandth(double value); // a relative field, to 0.0001
std::string AngleText(double degrees);
std::string TenthText(double value);
std::string HundredthText(double value);
// A power in kW with at least four significant digits ("12.34", "0.1234", "1234").
std::string KilowattText(double kw);

// A label and its value, in the order they are shown.
using Figures = std::vector<std::pair<std::string, std::string>>;
// A table: the first row names the columns.
using Table = std::vector<std::vector<std::string>>;

// The cut's directivity is its own with the other plane isotropic; the pair's, when given, follows it.
Figures AnalysisFigures(const PatternAnalysis& analysis, const std::optional<double>& directivityDbi, bool vertical,
                        const std::optional<double>& pairDirectivityDbi = std::nullopt);
// The maxima and minima in angle order; a vertical cut's with their elevation beside the program's
// angle (positive above the horizon: 90 - angle in the front half, angle - 270 in the back).
Table ExtremesTable(const PatternAnalysis& analysis, bool vertical);
double ElevationOf(double angle);
Figures ErpFigures(const ErpTable& erp);
// Headed as people read it ("azimute (°)", "campo", "ERP (kW)", "ERP (dBk)"), or with the CSV
// names scripts read (`azimute,campo,erp_kw,erp_dbk`).
Table ErpRowsTable(const ErpTable& erp, bool csvNames = false);
Figures FmCheckFigures(const FmCheck& check);
Figures DifferenceFigures(const PatternDifference& difference);
Table DifferenceTable(const PatternDifference& difference);

// Figures as "label<TAB>value" lines; a table as tab-separated lines; the same as CSV ("," between
// fields, a field holding ",", a quote or a line break quoted).
std::string FiguresText(const Figures& figures);
std::string TableText(const Table& table);
std::string CsvText(const Table& table);
Table FiguresTable(const Figures& figures);

// The program's own ".hor" point file of a composite, its identification saying what it is made of.
struct CompositeSource {
    std::string name; // the file's name as given
    double azimuth = 0;
    double power = 1;
};
// The parts as given on the command line: "painel.hor@0, painel.hor@120:0.5" (the names without folders).
std::string CompositeParts(const std::vector<CompositeSource>& sources);
std::string CompositeFileBytes(const CutSamples& composite, const std::vector<CompositeSource>& sources,
                               Combination combination);

} // namespace zorodod
