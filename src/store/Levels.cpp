/*
 * Turns relative field levels into chart radii and scales a slot's samples to their maximum.
 */
#include "store/Levels.h"

#include <cmath>

namespace zorodod {

double Log10(double x) { return std::log(x) / std::log(10.0); }
// At the top level 1.0: 2·log10(1/0.316) = 1 here, and (2/3)·log10(1/0.0316) = 1 below.
double ToRadius1dB(double x) { return 2 * Log10(x / kFloor1dB); }
double ToRadius3dB(double x) { return (2.0 / 3.0) * Log10(x / kFloor3dB); }

bool NormalizeSamples(int slot, int count, const SampleGrid& source, SampleGrid& destination) {
    // Starting from 0, a slot whose samples are all zero or negative keeps max at 0.
    double max = 0;
    for (int i = 1; i <= count; ++i)
        if (source(slot, i).Number() > max) max = source(slot, i).Number();
    for (int i = 1; i <= count; ++i) destination(slot, i) = max > 0 ? source(slot, i).Number() / max : 0.0;
    return max > 0;
}

} // namespace zorodod
