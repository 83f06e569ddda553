// A cut at its own angles, as fine as its file gives them: what the 361 whole-degree samples are
// made from, kept beside them for the figures that read between the degrees.
#pragma once

#include <vector>

namespace zorodod {

struct CutPoint {
    double angle = 0; // the program's angle, 0 <= angle < 360 (a vertical cut's front horizon at 90)
    double field = 0; // the field level, any scale
};

// Sorted by angle, one point an angle; empty when only the samples are known.
using CutPoints = std::vector<CutPoint>;

} // namespace zorodod
