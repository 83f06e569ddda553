// The analysis window's printed sheet: the polar chart with its markers and every table of the
// window, on as many A4 pages as the tables need, each with the logo and the footer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/AnalysisChart.h"
#include "analysis/AnalysisReport.h"
#include "graphics/DrawingSurface.h"
#include "platform/Platform.h"

namespace zorodod {

struct AnalysisSection {
    std::string title;
    Table table;
};

struct AnalysisSheetContent {
    std::string title;  // "Análise de diagrama — Diag A"
    std::string source; // the file or files analysed
    CutSamples samples{};
    std::optional<CutSamples> other; // B, for a difference
    std::vector<ChartMarker> markers;
    std::vector<AnalysisSection> sections;
};

// A table's rows as lines of text, each column padded to its widest cell (a fixed-pitch face
// lines them up).
std::vector<std::string> AlignedLines(const Table& table);

void PrintAnalysisSheet(DrawingSurface& surface, Platform& platform, const AnalysisSheetContent& content);

} // namespace zorodod
