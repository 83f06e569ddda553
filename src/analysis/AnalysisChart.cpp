/*
 * Turns an analysis into chart markers and draws them over the normalised cut. AnalysisMarkers
 * lists the markers DrawAnalysisChart places, and AnalysisFrame fits the screen frame's look to
 * the centre and radius a caller draws at.
 */
#include "analysis/AnalysisChart.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "display/Charts.h"

namespace zorodod {

std::vector<ChartMarker> AnalysisMarkers(const PatternAnalysis& a) {
    std::vector<ChartMarker> markers;
    if (a.hpbwEdgesDeg) {
        // -3.01 dB is half power, 10·log10(0.5), so both edge markers sit on the same circle.
        markers.push_back({a.hpbwEdgesDeg->first, -3.01, MarkerKind::HalfPower});
        markers.push_back({a.hpbwEdgesDeg->second, -3.01, MarkerKind::HalfPower});
    }
    // A null's level comes from the minimum at its angle; an angle matching no minimum is drawn at
    // 0 dB.
    auto levelAt = [&](double angle) {
        for (const Extreme& e : a.minima)
            if (std::fabs(e.angle - angle) < 1e-9) return e.db;
        return 0.0;
    };
    if (a.firstNullsDeg) {
        auto [left, right] = *a.firstNullsDeg;
        markers.push_back({left, levelAt(left), MarkerKind::FirstNull});
        if (right != left) markers.push_back({right, levelAt(right), MarkerKind::FirstNull});
    }
    for (const Extreme& lobe : a.sideLobes) markers.push_back({lobe.angle, lobe.db, MarkerKind::SideLobe});
    return markers;
}

ChartFrame AnalysisFrame(const ChartFrame& look, double centreX, double centreY, double radius) {
    ChartFrame frame = look;
    // The label radius scales with the chart: labels at 55 on a look of radius 50, drawn at radius
    // 25, land at 27.5.
    double scale = radius / look.radius;
    frame.centreX = centreX;
    frame.centreY = centreY;
    frame.radius = radius;
    frame.angleLabelRadius = look.angleLabelRadius * scale;
    return frame;
}

void DrawAnalysisChart(DrawingSurface& surface, const ChartFrame& frame, const CutSamples& samples,
                       const CutSamples* other, const std::vector<ChartMarker>& markers, double markerRadius) {
    // The cuts normalised, in the sample layout the charts draw (column k at k - 1 degrees).
    auto grid = std::make_unique<SampleGrid>();
    auto fill = [&](int row, const CutSamples& cut) {
        // Each cut is scaled to its own maximum, and a cut with no positive sample draws as zeros;
        // column 361 repeats 0°, closing the curve.
        double max = *std::max_element(cut.begin(), cut.end());
        for (int d = 0; d <= 360; ++d)
            (*grid)(row, d + 1) = max > 0 ? std::max(0.0, cut[static_cast<std::size_t>(d % 360)] / max) : 0.0;
    };
    fill(kSlotA, samples);
    if (other) fill(kSlotB, *other);
    DrawPolarChart(surface, frame, kAnalysisScale, CurveSource{true, grid.get(), kSlotA, kSamples},
                   CurveSource{other != nullptr, grid.get(), kSlotB, kSamples});
    int width = surface.DrawWidth();
    // Markers are at least 2 wide, and the caller's width is put back afterwards.
    surface.DrawWidth(std::max(2, width));
    for (const ChartMarker& m : markers) {
        // The level becomes a field ratio first: -6 dB gives about 0.501.
        double fraction = ScaleFraction(kAnalysisScale, std::pow(10.0, m.db / 20));
        Rgb colour = m.kind == MarkerKind::HalfPower   ? kHalfPowerMarker
                     : m.kind == MarkerKind::FirstNull ? kNullMarker
                                                       : kSideLobeMarker;
        surface.Circle(frame.PolarX(m.degree, fraction), frame.PolarY(m.degree, fraction), markerRadius, colour);
    }
    surface.DrawWidth(width);
}

} // namespace zorodod
