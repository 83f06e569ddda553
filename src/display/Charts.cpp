#include "display/Charts.h"

#include <cmath>

#include "store/Levels.h"
#include "text/NumberForms.h"

namespace zorodod {

namespace {

constexpr double kCx = 95, kCy = 55, kR = 45;

void PolarLine(DrawingSurface& s, double degrees, double from, double to, Rgb colour) {
    double a = degrees * kDegreesToRadians;
    s.Line(kCx + kR * from * std::sin(a), kCy - kR * from * std::cos(a), kCx + kR * to * std::sin(a),
           kCy - kR * to * std::cos(a), colour);
}

void PrintAt(DrawingSurface& s, double x, double y, double number) {
    s.CurrentX(x);
    s.CurrentY(y);
    s.Print(number);
}

void PolarCurve(DrawingSurface& s, const std::string& scaleName, const CurveSource& c, Rgb colour) {
    if (c.show != "sim") return;
    for (int i = 1; i <= c.count; ++i) {
        double r = ScaleFraction(scaleName, (*c.samples)(c.slot, i).Number());
        double a = i == 1 ? 0.0 : (i - 1) * 360.0 / (c.count - 1) * kDegreesToRadians;
        double x = kCx + kR * r * std::sin(a);
        double y = kCy - kR * r * std::cos(a);
        if (i == 1) s.PSet(x, y, colour);
        else s.LineTo(x, y, colour);
    }
}

void RectangularCurve(DrawingSurface& s, const std::string& scaleName, const CurveSource& c, int n, Rgb colour) {
    if (c.show != "sim") return;
    for (int j = 0; j < n; ++j) {
        double v = ScaleFraction(scaleName, (*c.samples)(c.slot, j + 1).Number());
        double x = n > 1 ? 35 + 120.0 * j / (n - 1) : 35;
        double y = 100 - 80 * v;
        if (j == 0) s.PSet(x, y, colour);
        else s.LineTo(x, y, colour);
    }
}

} // namespace

double ScaleFraction(const std::string& scaleName, double level) {
    if (scaleName == "1dB") return level > kFloor1dB ? ToRadius1dB(level) : 0.0;
    if (scaleName == "3dB") return level > kFloor3dB ? ToRadius3dB(level) : 0.0;
    return level;
}

void PlotPolar(DrawingSurface& s, const std::string& scaleName, const CurveSource& a, const CurveSource& b) {
    s.ScaleMode(6);
    for (int k = 1; k <= 10; ++k) s.Circle(kCx, kCy, kR * k / 10.0, kGridColour);
    for (int deg = 0; deg <= 330; deg += 30) PolarLine(s, deg, 0.025, 1, kGridColour);
    for (int deg = 10; deg <= 350; deg += 10)
        if (deg % 30 != 0) PolarLine(s, deg, 0.2, 1, kFineColour);
    for (int deg = 5; deg <= 355; deg += 10) PolarLine(s, deg, 0.3, 1, kFineColour);
    for (int deg = 0; deg <= 350; deg += 10) {
        double a = deg * kDegreesToRadians;
        PrintAt(s, 92.5 + 48.15 * std::sin(a), 53 - 48.15 * std::cos(a), deg);
    }
    if (scaleName == "Abs") {
        for (int k = 1; k <= 10; ++k) PrintAt(s, 92.5, 55 - 4.5 * k, k / 10.0);
    } else if (scaleName == "1dB") {
        for (int k = 0; k <= 10; ++k) PrintAt(s, 92.5, 55 - 4.5 * k, k - 10);
    } else if (scaleName == "3dB") {
        for (int k = 0; k <= 30; k += 3) PrintAt(s, 92.5, 55 - 1.5 * k, k - 30);
    } else {
        return;
    }
    PolarCurve(s, scaleName, a, kCurveA);
    PolarCurve(s, scaleName, b, kCurveB);
}

RectangularExtras PlotRectangular(DrawingSurface& s, const std::string& gridFlag, const std::string& scaleName,
                                  const std::string& zoomMode, double windowCentre, double windowBefore,
                                  double windowAfter, int sectorCount, const CurveSource& a, const CurveSource& b) {
    RectangularExtras extras;
    s.ScaleMode(6);
    if (gridFlag == "sim") {
        for (int k = 0; k <= 10; ++k) s.Line(35, 100 - 8 * k, 155, 100 - 8 * k, kGridColour);
        // Fine level lines at every multiple of the step off the main lines.
        int steps = scaleName == "3dB" ? 30 : 40;
        for (int m = 1; m < steps; ++m) {
            double v = static_cast<double>(m) / steps;
            if (static_cast<long>(std::floor(100 * v + 0.5)) % 10 == 0) continue;
            s.Line(35, 100 - 80 * v, 155, 100 - 80 * v, kFineColour);
        }
        if (zoomMode == "notlupa") {
            for (int deg = 0; deg <= 360; deg += 30) s.Line(35 + deg / 3.0, 100, 35 + deg / 3.0, 20, kGridColour);
            for (int deg = 5; deg < 360; deg += 5)
                if (deg % 30 != 0) s.Line(35 + deg / 3.0, 100, 35 + deg / 3.0, 20, kFineColour);
            for (int deg = 0; deg <= 360; deg += 30) PrintAt(s, 33 + deg / 3.0, 100, deg);
        } else if (zoomMode == "lupa") {
            double start = windowCentre - windowBefore;
            double w = windowBefore + windowAfter;
            double mainStep = w / 12;
            for (int m = 0; m <= 12; ++m) {
                double k = m * mainStep;
                s.Line(35 + 120 * k / w, 100, 35 + 120 * k / w, 20, kGridColour);
            }
            for (int k = 1; k <= static_cast<int>(w) - 1; ++k) {
                double ratio = k / mainStep;
                if (std::fabs(ratio - std::floor(ratio + 0.5)) < 1e-9) continue;
                s.Line(35 + 120.0 * k / w, 100, 35 + 120.0 * k / w, 20, kFineColour);
            }
            for (int m = 0; m <= 12; ++m) {
                double k = m * mainStep;
                PrintAt(s, 33 + 120 * k / w, 100, start + k);
            }
            extras.text9 = PlainNumberText(windowCentre);
            extras.text9Visible = true;
            if (windowCentre == 90) {
                extras.text8Visible = true;
                for (int m = 0; m <= 12; ++m) {
                    double k = m * mainStep;
                    PrintAt(s, 33 + 120 * k / w, 16, 3 * mainStep - k);
                }
            }
        }
    }
    if (scaleName == "Abs") {
        for (int k = 1; k <= 10; ++k) PrintAt(s, 30, 98 - 8 * k, k / 10.0);
    } else if (scaleName == "1dB") {
        for (int k = 0; k <= 10; ++k) PrintAt(s, 30, 98 - 8 * k, k - 10);
    } else if (scaleName == "3dB") {
        for (int k = 0; k <= 30; k += 3) PrintAt(s, 30, 98 - 8 * k / 3.0, k - 30);
    } else {
        return extras;
    }
    if (zoomMode != "notlupa" && zoomMode != "lupa") return extras;
    bool zoomed = zoomMode == "lupa";
    RectangularCurve(s, scaleName, a, zoomed ? sectorCount : a.count, kCurveA);
    RectangularCurve(s, scaleName, b, zoomed ? sectorCount : b.count, kCurveB);
    return extras;
}

} // namespace zorodod
