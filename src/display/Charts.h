// The two charts, drawn on any surface through a ChartFrame: the polar chart and the rectangular
// chart (the whole circle, or the magnifier's 60° window). The display window draws them in the
// screen frame, the printed diagram and the blank sheets in the paper frame.
#pragma once

#include <string>

#include "display/ChartFrame.h"
#include "graphics/DrawingSurface.h"
#include "store/PatternStore.h"

namespace zorodod {

// One curve: the samples (slot, 1..count) of an array, drawn when `shown`.
struct CurveSource {
    bool shown = false;
    const SampleGrid* samples = nullptr;
    int slot = kSlotA;
    int count = 0;
};

// Radius fraction (polar) or level fraction (rectangular) of a relative level on a scale ("Abs",
// "1dB", "3dB"); levels at or below a dB scale's floor go to 0.
// ScaleFraction("1dB", 1) = 1; ScaleFraction("1dB", 10^(-3/20)) = 0.7; ScaleFraction("3dB", 0.01) = 0.
double ScaleFraction(const std::string& scaleName, double level);

// Rings, radials, angle labels, then (for a known scale) level labels and the curves.
void DrawPolarChart(DrawingSurface& surface, const ChartFrame& frame, const std::string& scaleName,
                    const CurveSource& a, const CurveSource& b);

enum class AngleRange { Full, Magnified }; // 0..360°, or the magnifier's window

// The magnifier's window: `before` degrees before the centre to `after` degrees after it, drawn
// from `sectorCount` samples.
struct MagnifierWindow {
    double centre = 0;
    double before = 15;
    double after = 45;
    int sectorCount = 0;
};

// What the rectangular chart shows beside the drawing: the magnified view's centre box and horizon
// banner (window controls on screen, drawn boxes on an exported image).
struct RectangularExtras {
    bool centreBoxVisible = false;
    std::string centreBoxText;
    bool bannerVisible = false;
};

// Level lines, angle lines and labels, then (for a known scale) level labels and the curves.
RectangularExtras DrawRectangularChart(DrawingSurface& surface, const ChartFrame& frame, const std::string& scaleName,
                                       AngleRange range, const MagnifierWindow& window, const CurveSource& a,
                                       const CurveSource& b);

// The display window's charts, in the screen frame.
void PlotPolar(DrawingSurface& surface, const std::string& scaleName, const CurveSource& a, const CurveSource& b);
RectangularExtras PlotRectangular(DrawingSurface& surface, const std::string& scaleName, AngleRange range,
                                  const MagnifierWindow& window, const CurveSource& a, const CurveSource& b);

inline constexpr const char* kHorizonBanner =
    " ACIMA DO HORIZONTE                         ABAIXO DO HORIZONTE            <<< ANGULO DE DEPRESSÃO";

} // namespace zorodod
