// The "Radar" boxes: angle and level under the pointer, read off the chart's own scale.
#pragma once

#include <optional>
#include <string>

namespace zorodod {

struct ReadoutInput {
    double x = 0; // pointer, window millimetres
    double y = 0;
    std::string chartFormat; // "polar", "retangular"
    std::string scaleKind;   // "linear", "1dB", "3dB"
    bool magnified = false;  // a magnified view is on screen
    double functionAngle = 0;
};

// New texts of the level and angle boxes; a box that keeps its text has none.
struct ReadoutText {
    std::optional<std::string> text6;
    std::optional<std::string> text7;
};

ReadoutText ComputeReadout(const ReadoutInput& in);

} // namespace zorodod
