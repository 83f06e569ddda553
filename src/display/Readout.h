// The "Radar" boxes: angle and level under the pointer, read off the chart's own scale.
#pragma once

#include <optional>
#include <string>

#include "store/StateNames.h"

namespace zorodod {

struct ReadoutInput {
    double x = 0; // pointer, window millimetres
    double y = 0;
    ChartKind chart = ChartKind::None;
    ScaleKind scale = ScaleKind::None;
    bool magnified = false; // a magnified view is on screen
    double functionAngle = 0;
};

// New texts of the level and angle boxes; a box that keeps its text has none.
struct ReadoutText {
    std::optional<std::string> level;
    std::optional<std::string> angle;
};

ReadoutText ComputeReadout(const ReadoutInput& in);

} // namespace zorodod
