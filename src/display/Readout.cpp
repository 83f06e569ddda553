/*
 * Turns a pointer position in the window into the angle and level texts of the readout boxes,
 * using the screen chart frame. On a polar chart the level is the distance from the centre as a
 * fraction of the radius, and the angle is a clockwise bearing from the top. On a rectangular
 * chart both come from the pointer's fractions across and up the plot area.
 */
#include "display/Readout.h"
#include "store/StateNames.h"

#include <cmath>

#include "display/ChartFrame.h"
#include "store/Levels.h"
#include "text/NumberForms.h"

namespace zorodod {

namespace {

// f is the fraction of full scale. Example: f = 0.5 reads 0.50 on the linear scale, -5.00 at 1
// dB/div and -15.0 at 3 dB/div; f = 1 is 0 dB.
std::optional<std::string> Level(ScaleKind scale, double f) {
    if (scale == ScaleKind::Linear) return FormatMask(f, "##0.00");
    if (scale == ScaleKind::OneDb) return FormatMask(10 * f - 10, "#.00");
    if (scale == ScaleKind::ThreeDb) return FormatMask(30 * f - 30, "#.0");
    return std::nullopt;
}

} // namespace

ReadoutText ComputeReadout(const ReadoutInput& in) {
    ReadoutText out;
    const ChartFrame& frame = ScreenFrame();
    if (in.chart == ChartKind::Polar) {
        double dx = in.x - frame.centreX;
        double dy = in.y - frame.centreY;
        double f = std::sqrt(dx * dx + dy * dy) / frame.radius;
        // A pointer beyond the circle (with a small 1.001 tolerance) puts the fixed words in both
        // boxes.
        if (f > 1.001) return {"valor", "radial"};
        double bearing;
        // atan gives -90..90, which is shifted into the right or left half. With y growing
        // downward, dx = 1 and dy = -1 gives 45.
        if (dx > 0) bearing = std::atan(dy / dx) / kDegreesToRadians + 90;
        else if (dx < 0) bearing = std::atan(dy / dx) / kDegreesToRadians + 270;
        else bearing = dy > 0 ? 180 : 0; // on the vertical through the centre: 0 above and at the centre
        out.angle = FormatMask(bearing, "000");
        out.level = Level(in.scale, f);
        return out;
    }
    if (in.chart == ChartKind::Rectangular) {
        double u = (in.x - frame.left) / frame.width;
        double f = (frame.Bottom() - in.y) / frame.height;
        if (in.x < frame.left || in.x > frame.Right() || in.y < frame.top || in.y > frame.Bottom())
            return {"valor", "radial"};
        // A magnified view at 90° spans 15 down to -45 from left to right. Otherwise the window
        // spans 60° centred on the function angle; for example, an angle of 10 with u = 0 gives
        // -5, shown as 355.0.
        if (in.magnified && in.functionAngle == 90) out.angle = FormatMask(15 - 60 * u, "00.0");
        else if (in.magnified) {
            double angle = in.functionAngle - 15 + 60 * u; // a window near 0° or 360° wraps round
            out.angle = FormatMask(angle < 0 ? angle + 360 : angle > 360 ? angle - 360 : angle, "00.0");
        } else out.angle = FormatMask(360 * u, "000");
        out.level = Level(in.scale, f);
        return out;
    }
    // With no chart kind, both boxes keep their texts.
    return out;
}

} // namespace zorodod
