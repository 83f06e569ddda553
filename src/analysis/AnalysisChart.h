// The analysis's polar chart: the cut on the 3 dB/div scale with a marker at each half-power edge,
// each first null and each side lobe, drawn on any surface through a chart frame (the analysis
// window on screen, its printed sheet on paper).
#pragma once

#include <vector>

#include "display/ChartFrame.h"
#include "graphics/DrawingSurface.h"
#include "pattern/PatternAnalysis.h"

namespace zorodod {

enum class MarkerKind { HalfPower, FirstNull, SideLobe };

struct ChartMarker {
    double degree = 0;
    double db = 0;
    MarkerKind kind = MarkerKind::HalfPower;
};

// The markers of an analysis: the two half-power edges (at -3.01 dB), the first nulls (one when
// both are the same sample), and every local maximum outside the main lobe.
std::vector<ChartMarker> AnalysisMarkers(const PatternAnalysis& analysis);

inline constexpr Rgb kHalfPowerMarker{0, 150, 0};
inline constexpr Rgb kNullMarker{200, 0, 0};
inline constexpr Rgb kSideLobeMarker{230, 120, 0};
inline constexpr const char* kAnalysisScale = "3dB";

// The screen frame's look with the centre and radius given (millimetres).
ChartFrame AnalysisFrame(const ChartFrame& look, double centreX, double centreY, double radius);

// The chart: grid, the cut in blue (and `other` in red, for a difference), then the markers
// (circles of `markerRadius` mm).
void DrawAnalysisChart(DrawingSurface& surface, const ChartFrame& frame, const CutSamples& samples,
                       const CutSamples* other, const std::vector<ChartMarker>& markers, double markerRadius);

} // namespace zorodod
