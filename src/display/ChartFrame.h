// The one geometry of the charts, on screen and on paper: where the polar chart's centre and the
// rectangular chart's area lie, where their labels stand, and how the grid and the curves are drawn.
// The display window, its readout and markers, the exported images, the printed diagram and the
// blank sheets all draw through a frame; only the numbers differ between screen and paper.
// Millimetres from the top-left corner of the window's client area or of the A4 page.
#pragma once

#include <cmath>

#include "graphics/DrawingSurface.h"
#include "store/Levels.h"

namespace zorodod {

// The colour and DrawStyle (0 solid, 2 dotted) of one kind of grid line.
struct GridLine {
    Rgb colour;
    int drawStyle = 0;
};

struct ChartFrame {
    // The polar chart.
    double centreX = 0, centreY = 0, radius = 0;
    double angleLabelRadius = 0;               // where the angle labels' corners lie
    double angleLabelDx = 0, angleLabelDy = 0; // the corner of an angle label from that point
    double levelLabelDx = 0;                   // level labels stand this far right of the centre line

    // The rectangular chart: the plot area.
    double left = 0, top = 0, width = 0, height = 0;
    double angleLabelRectDx = 0; // an angle label's corner from its grid line
    double angleLabelRectDy = 0; // below the bottom edge
    double elevationLabelDy = 0; // the magnifier's elevation labels, from the top edge
    double levelLabelAbsX = 0;   // x of the E/Emax level labels
    double levelLabelDbX = 0;    // x of the decibel level labels
    double levelLabelDy = 0;     // a level label's corner from its level line

    // How things are drawn.
    GridLine mainLine, fineAngleLine, fineLevelLine;
    double labelFontSize = 8.25;
    int curveWidth = 1;         // DrawWidth of the curves
    bool curvesInColour = true; // slot A blue, slot B red; otherwise both black
    // What each surface has always done, kept so that a sheet stays as it was printed:
    bool outsideIn = false;                // circles from the outermost, radials drawn inwards
    bool fineAnglesTensFirst = false;      // the full-range fine angle lines: tens, then the fives between
    bool singlePrecisionLevelStep = false; // fine level lines stepped by adding a float step
    bool elevationLabelsAlways = false;    // the magnifier's elevation labels at every angle, beside each lower one

    double PolarX(double degrees, double fraction) const {
        return centreX + radius * fraction * std::sin(degrees * kDegreesToRadians);
    }
    double PolarY(double degrees, double fraction) const {
        return centreY - radius * fraction * std::cos(degrees * kDegreesToRadians);
    }
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    // x of a fraction of the rectangular chart's width, y of a fraction of its height (0 at the bottom).
    double RectX(double fraction) const { return left + width * fraction; }
    double RectY(double fraction) const { return Bottom() - height * fraction; }
};

inline constexpr Rgb kGridColour{200, 200, 200};
inline constexpr Rgb kFineColour{0, 255, 255};
inline constexpr Rgb kCurveA{0, 0, 255};
inline constexpr Rgb kCurveB{255, 0, 0};

// The display window's charts: the polar chart around (95, 55) with radius 45, the rectangular
// chart over 35..155 by 20..100.
inline const ChartFrame& ScreenFrame() {
    static const ChartFrame frame = [] {
        ChartFrame f;
        f.centreX = 95, f.centreY = 55, f.radius = 45;
        f.angleLabelRadius = 48.15, f.angleLabelDx = -2.5, f.angleLabelDy = -2;
        f.levelLabelDx = -2.5;
        f.left = 35, f.top = 20, f.width = 120, f.height = 80;
        f.angleLabelRectDx = -2, f.angleLabelRectDy = 0, f.elevationLabelDy = -4;
        f.levelLabelAbsX = 30, f.levelLabelDbX = 30, f.levelLabelDy = -2;
        f.mainLine = {kGridColour, 0};
        f.fineAngleLine = {kFineColour, 0};
        f.fineLevelLine = {kFineColour, 0};
        return f;
    }();
    return frame;
}

// The printed diagram and the blank sheets on A4: the polar chart around (105, 120) with radius 80,
// the rectangular chart over 25..185 by 40..200, black ink, dotted fine lines, wide curves.
inline const ChartFrame& PaperFrame() {
    static const ChartFrame frame = [] {
        ChartFrame f;
        f.centreX = 105, f.centreY = 120, f.radius = 80;
        f.angleLabelRadius = 85.6, f.angleLabelDx = -4, f.angleLabelDy = -2;
        f.levelLabelDx = -4;
        f.left = 25, f.top = 40, f.width = 160, f.height = 160;
        f.angleLabelRectDx = -3, f.angleLabelRectDy = 2, f.elevationLabelDy = -4;
        f.levelLabelAbsX = 16, f.levelLabelDbX = 17.5, f.levelLabelDy = -2;
        f.mainLine = {kBlack, 0};
        f.fineAngleLine = {kBlack, 2};
        f.fineLevelLine = {kBlack, 0};
        f.labelFontSize = 8;
        f.curveWidth = 5;
        f.curvesInColour = false;
        f.outsideIn = true;
        f.fineAnglesTensFirst = true;
        f.singlePrecisionLevelStep = true;
        f.elevationLabelsAlways = true;
        return f;
    }();
    return frame;
}

} // namespace zorodod
