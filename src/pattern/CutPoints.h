// A cut at its own angles, as fine as its file gives them: what the 361 whole-degree samples are
// made from, kept beside them for the figures that read between the degrees.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace zorodod {

struct CutPoint {
    double angle = 0; // the program's angle, 0 <= angle < 360 (a vertical cut's front horizon at 90)
    double field = 0; // the field level, any scale
};

struct CutPoints {
    std::vector<CutPoint> points; // sorted by angle, one point an angle; empty when only the samples are known
    // The arc the file does not cover: from the angle of its last point, going up, to the angle of
    // its first (both points of the cut). None when the points close the circle.
    std::optional<std::pair<double, double>> gap;

    bool empty() const { return points.empty(); }
    std::size_t size() const { return points.size(); }
    bool operator==(const CutPoints&) const = default;
};

inline bool operator==(const CutPoint& a, const CutPoint& b) { return a.angle == b.angle && a.field == b.field; }

} // namespace zorodod
