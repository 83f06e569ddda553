// Angles as every reader, writer and figure takes them.
#pragma once

#include <cmath>

namespace zorodod {

// An angle in degrees brought into [0, 360).
inline double Wrap360(double angle) {
    double p = std::fmod(angle, 360.0);
    if (p < 0) p += 360;
    if (p >= 360) p -= 360;
    return p;
}

} // namespace zorodod
