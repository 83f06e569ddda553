// The display window's two charts, drawn on any surface in the window's millimetres: the polar
// chart (centre 95, 55; radius 45) and the rectangular chart (plot area 35..155 by 20..100).
#pragma once

#include <string>

#include "graphics/DrawingSurface.h"
#include "store/PatternStore.h"

namespace zorodod {

inline constexpr Rgb kGridColour{200, 200, 200};
inline constexpr Rgb kFineColour{0, 255, 255};
inline constexpr Rgb kCurveA{0, 0, 255};
inline constexpr Rgb kCurveB{255, 0, 0};

// One curve: the samples (slot, 1..count) of an array, drawn when `show` is "sim".
struct CurveSource {
    std::string show;
    const SampleGrid* samples;
    int slot;
    int count;
};

// Radius fraction (polar) or level fraction (rectangular) of a relative level on a scale; levels
// at or below a dB scale's floor go to 0.
double ScaleFraction(const std::string& scaleName, double level);

void PlotPolar(DrawingSurface& surface, const std::string& scaleName, const CurveSource& a, const CurveSource& b);

// What the rectangular chart shows beside the drawing: the magnified view's centre box and horizon
// banner (window controls on screen, drawn boxes on an exported image).
struct RectangularExtras {
    bool text9Visible = false;
    std::string text9;
    bool text8Visible = false;
};

RectangularExtras PlotRectangular(DrawingSurface& surface, const std::string& gridFlag, const std::string& scaleName,
                                  const std::string& zoomMode, double windowCentre, double windowBefore,
                                  double windowAfter, int sectorCount, const CurveSource& a, const CurveSource& b);

inline constexpr const char* kHorizonBanner =
    " ACIMA DO HORIZONTE                         ABAIXO DO HORIZONTE            <<< ANGULO DE DEPRESSÃO";

} // namespace zorodod
