/*
 * Draws the polar and rectangular charts on any DrawingSurface, using the positions and drawing
 * habits held in a ChartFrame. Each chart function resets the surface's mode, width and style,
 * then draws the grid lines and angle labels, then the level labels. It draws the curves of slot A
 * and then slot B only when the scale name is known. The rectangular chart also returns the extras
 * that the magnified view shows beside the drawing. PlotPolar and PlotRectangular use the screen
 * frame.
 */
#include "display/Charts.h"
#include "store/StateNames.h"

#include <cmath>

#include "store/Levels.h"
#include "text/NumberForms.h"

namespace zorodod {

namespace {

void Label(DrawingSurface& s, const ChartFrame& frame, double x, double y, double number) {
    s.FontSize(frame.labelFontSize);
    s.CurrentX(x);
    s.CurrentY(y);
    s.Print(number);
}

// The top of a decibel scale (10 or 30 dB), 0 for kAbs, -1 for an unknown scale.
int DecibelTop(const std::string& scaleName) {
    if (scaleName == kAbs) return 0;
    if (scaleName == kOneDb) return 10;
    if (scaleName == kThreeDb) return 30;
    return -1;
}

// The level labels: .1 … 1 on kAbs, -10 … 0 or -30 … 0 in ten steps on a decibel scale. `at`
// gives the corner of the label of a level fraction. False for an unknown scale.
template <typename At>
bool LevelLabels(DrawingSurface& s, const ChartFrame& frame, const std::string& scaleName, At at) {
    int top = DecibelTop(scaleName);
    if (top < 0) return false;
    if (top == 0) {
        for (int k = 1; k <= 10; ++k) {
            auto [x, y] = at(k / 10.0, false);
            Label(s, frame, x, y, k / 10.0);
        }
        return true;
    }
    // The step is top/10, so 1 on the 1 dB scale and 3 on the 3 dB scale. For top 30 this gives i
    // = 0, 3, …, 30, labelled -30 … 0 at fractions 0 … 1.
    for (int i = 0; i <= top; i += top / 10) {
        auto [x, y] = at(static_cast<double>(i) / top, true);
        Label(s, frame, x, y, i - top);
    }
    return true;
}

void Curve(DrawingSurface& s, const ChartFrame& frame, const std::string& scaleName, const CurveSource& c, int n,
           Rgb colour, bool polar) {
    if (!c.shown) return;
    s.DrawWidth(frame.curveWidth);
    Rgb ink = frame.curvesInColour ? colour : kBlack;
    for (int k = 0; k < n; ++k) {
        // Sample indices start at 1, so the curve's k-th point reads sample k+1.
        double r = ScaleFraction(scaleName, (*c.samples)(c.slot, k + 1).Number());
        double x, y;
        if (polar) {
            // n samples span the full circle in n-1 steps, so the first and last both fall at
            // 0°/360° and the curve closes. For n = 361 each sample is 1° apart. With n = 1 only k
            // = 0 runs, so there is no division by zero.
            double degrees = k == 0 ? 0.0 : k * 360.0 / (n - 1);
            x = frame.PolarX(degrees, r);
            y = frame.PolarY(degrees, r);
        } else {
            x = n > 1 ? frame.left + frame.width * k / (n - 1) : frame.left;
            y = frame.RectY(r);
        }
        // The first point only places the pen; each later point is joined to the one before it.
        if (k == 0) s.PSet(x, y, ink);
        else s.LineTo(x, y, ink);
    }
    // The width goes back to 1 so that anything drawn after a curve is thin.
    s.DrawWidth(1);
}

void Radial(DrawingSurface& s, const ChartFrame& frame, double degrees, double inner, const GridLine& line) {
    // Both orders draw the same segment between `inner` and the rim; only the direction of the
    // stroke changes.
    double from = frame.outsideIn ? 1 : inner;
    double to = frame.outsideIn ? inner : 1;
    s.Line(frame.PolarX(degrees, from), frame.PolarY(degrees, from), frame.PolarX(degrees, to),
           frame.PolarY(degrees, to), line.colour);
}

void VerticalLine(DrawingSurface& s, const ChartFrame& frame, double x, const GridLine& line) {
    s.Line(x, frame.Bottom(), x, frame.top, line.colour);
}

void LevelLines(DrawingSurface& s, const ChartFrame& frame, const std::string& scaleName) {
    for (int k = 0; k <= 10; ++k)
        s.Line(frame.left, frame.RectY(k / 10.0), frame.Right(), frame.RectY(k / 10.0), frame.mainLine.colour);
    s.DrawStyle(frame.fineLevelLine.drawStyle);
    // Fine lines at every multiple of the step (1 dB on 3 dB/div, a quarter division otherwise) off
    // the main lines.
    auto fine = [&](double v) {
        // Fine values that land on a main line (a multiple of 0.1) are skipped. Rounding 100·v
        // absorbs drift, so 3/30 gives 10 and is not drawn twice.
        if (static_cast<long>(std::floor(100 * v + 0.5)) % 10 == 0) return;
        s.Line(frame.left, frame.RectY(v), frame.Right(), frame.RectY(v), frame.fineLevelLine.colour);
    };
    // 30 steps give 1 dB across the 3 dB scale's 30 dB. 40 steps give quarter divisions of the ten
    // main ones.
    int steps = scaleName == kThreeDb ? 30 : 40;
    if (frame.singlePrecisionLevelStep) {
        const float step = steps == 30 ? 1.0f / 30.0f : 0.025f;
        // The step is added in float, so positions carry the float step's drift. The skip test
        // above still catches the values that fall on main lines.
        for (float v = 0; v <= 1; v += step) fine(v);
    } else {
        for (int m = 1; m < steps; ++m) fine(static_cast<double>(m) / steps);
    }
    s.DrawStyle(0);
}

void FullAngleLines(DrawingSurface& s, const ChartFrame& frame) {
    auto x = [&](int degrees) { return frame.RectX(degrees / 360.0); };
    for (int deg = 0; deg <= 360; deg += 30) VerticalLine(s, frame, x(deg), frame.mainLine);
    s.DrawStyle(frame.fineAngleLine.drawStyle);
    // Both branches draw the same set of lines, the multiples of 5° that are not multiples of 30°.
    // Odd multiples of 5 are never multiples of 30. Only the order of drawing differs.
    if (frame.fineAnglesTensFirst) {
        for (int deg = 10; deg <= 350; deg += 10)
            if (deg % 30 != 0) VerticalLine(s, frame, x(deg), frame.fineAngleLine);
        for (int deg = 5; deg <= 355; deg += 10) VerticalLine(s, frame, x(deg), frame.fineAngleLine);
    } else {
        for (int deg = 5; deg < 360; deg += 5)
            if (deg % 30 != 0) VerticalLine(s, frame, x(deg), frame.fineAngleLine);
    }
    s.DrawStyle(0);
    for (int deg = 0; deg <= 360; deg += 30)
        Label(s, frame, x(deg) + frame.angleLabelRectDx, frame.Bottom() + frame.angleLabelRectDy, deg);
}

// The magnifier's window in twelve divisions, a fine line at every other whole degree; the lower
// labels name the angles, the upper ones the elevation (90° is the horizon).
void MagnifiedAngleLines(DrawingSurface& s, const ChartFrame& frame, const MagnifierWindow& window,
                         RectangularExtras& extras) {
    // With the default 15° before and 45° after, span is 60 and each of the twelve divisions is
    // 5°. x() maps an offset from the window's start onto the chart's width.
    double start = window.centre - window.before;
    double span = window.before + window.after;
    double step = span / 12;
    auto x = [&](double offset) { return frame.RectX(offset / span); };
    for (int m = 0; m <= 12; ++m) VerticalLine(s, frame, x(m * step), frame.mainLine);
    s.DrawStyle(frame.fineAngleLine.drawStyle);
    // Whole degrees that fall on a division (k/step is a whole number) are skipped. With a 5° step
    // that leaves four fine lines per division.
    for (int k = 1; k <= static_cast<int>(span) - 1; ++k) {
        double ratio = k / step;
        if (std::fabs(ratio - std::floor(ratio + 0.5)) < 1e-9) continue;
        VerticalLine(s, frame, x(k), frame.fineAngleLine);
    }
    s.DrawStyle(0);
    // A window near 0° or 360° runs over into the other side of the circle.
    auto angle = [](double a) { return a < 0 ? a + 360 : a > 360 ? a - 360 : a; };
    double lowerY = frame.Bottom() + frame.angleLabelRectDy;
    double upperY = frame.top + frame.elevationLabelDy;
    if (frame.elevationLabelsAlways) {
        for (int m = 0; m <= 12; ++m) {
            double k = m * step;
            Label(s, frame, x(k) + frame.angleLabelRectDx, lowerY, angle(start + k));
            // The upper label is 3·step − k. With a 5° step the labels run 15, 10, …, 0 at the
            // window's centre, …, -45.
            Label(s, frame, x(k) + frame.angleLabelRectDx, upperY, 3 * step - k);
        }
        return;
    }
    for (int m = 0; m <= 12; ++m)
        Label(s, frame, x(m * step) + frame.angleLabelRectDx, lowerY, angle(start + m * step));
    extras.centreBoxText = PlainNumberText(window.centre);
    extras.centreBoxVisible = true;
    // Only a window centred on 90° gets the elevation labels and the horizon banner.
    if (window.centre == 90) {
        extras.bannerVisible = true;
        for (int m = 0; m <= 12; ++m)
            Label(s, frame, x(m * step) + frame.angleLabelRectDx, upperY, 3 * step - m * step);
    }
}

} // namespace

double ScaleFraction(const std::string& scaleName, double level) {
    // Levels at or below the scale's floor are drawn at the centre (polar) or on the bottom edge
    // (rectangular).
    if (scaleName == kOneDb) return level > kFloor1dB ? ToRadius1dB(level) : 0.0;
    if (scaleName == kThreeDb) return level > kFloor3dB ? ToRadius3dB(level) : 0.0;
    return level;
}

void DrawPolarChart(DrawingSurface& s, const ChartFrame& frame, const std::string& scaleName, const CurveSource& a,
                    const CurveSource& b) {
    s.ScaleMode(6);
    s.DrawWidth(1);
    s.DrawStyle(0);
    for (int k = 1; k <= 10; ++k) {
        // With outsideIn, ring 10 is drawn first and ring 1 last.
        int ring = frame.outsideIn ? 11 - k : k;
        s.Circle(frame.centreX, frame.centreY, frame.radius * ring / 10.0, frame.mainLine.colour);
    }
    // Main radials start at 0.025 of the radius, the 10° fine ones at 0.2 and the 5° ones at 0.3,
    // so the centre stays clear.
    for (int deg = 0; deg <= 330; deg += 30) Radial(s, frame, deg, 0.025, frame.mainLine);
    s.DrawStyle(frame.fineAngleLine.drawStyle);
    for (int deg = 10; deg <= 350; deg += 10)
        if (deg % 30 != 0) Radial(s, frame, deg, 0.2, frame.fineAngleLine);
    for (int deg = 5; deg <= 355; deg += 10) Radial(s, frame, deg, 0.3, frame.fineAngleLine);
    s.DrawStyle(0);
    for (int deg = 0; deg <= 350; deg += 10) {
        double a = deg * kDegreesToRadians;
        Label(s, frame, frame.centreX + frame.angleLabelDx + frame.angleLabelRadius * std::sin(a),
              frame.centreY + frame.angleLabelDy - frame.angleLabelRadius * std::cos(a), deg);
    }
    // The level labels stand up the 0° radial, at the PolarY of each fraction.
    bool known = LevelLabels(s, frame, scaleName, [&](double v, bool) {
        return std::make_pair(frame.centreX + frame.levelLabelDx, frame.PolarY(0, v));
    });
    // On an unknown scale the grid and angle labels are drawn, but no level labels and no curves.
    if (!known) return;
    Curve(s, frame, scaleName, a, a.count, kCurveA, true);
    Curve(s, frame, scaleName, b, b.count, kCurveB, true);
}

RectangularExtras DrawRectangularChart(DrawingSurface& s, const ChartFrame& frame, const std::string& scaleName,
                                       AngleRange range, const MagnifierWindow& window, const CurveSource& a,
                                       const CurveSource& b) {
    RectangularExtras extras;
    s.ScaleMode(6);
    s.DrawWidth(1);
    s.DrawStyle(0);
    LevelLines(s, frame, scaleName);
    if (range == AngleRange::Full) FullAngleLines(s, frame);
    else MagnifiedAngleLines(s, frame, window, extras);
    bool known = LevelLabels(s, frame, scaleName, [&](double v, bool decibel) {
        return std::make_pair(decibel ? frame.levelLabelDbX : frame.levelLabelAbsX,
                              frame.RectY(v) + frame.levelLabelDy);
    });
    if (!known) return extras;
    bool magnified = range == AngleRange::Magnified;
    // In the magnified range both curves are drawn from the window's sectorCount samples, not from
    // the slot's sample count.
    Curve(s, frame, scaleName, a, magnified ? window.sectorCount : a.count, kCurveA, false);
    Curve(s, frame, scaleName, b, magnified ? window.sectorCount : b.count, kCurveB, false);
    return extras;
}

void PlotPolar(DrawingSurface& s, const std::string& scaleName, const CurveSource& a, const CurveSource& b) {
    DrawPolarChart(s, ScreenFrame(), scaleName, a, b);
}

RectangularExtras PlotRectangular(DrawingSurface& s, const std::string& scaleName, AngleRange range,
                                  const MagnifierWindow& window, const CurveSource& a, const CurveSource& b) {
    return DrawRectangularChart(s, ScreenFrame(), scaleName, range, window, a, b);
}

} // namespace zorodod
