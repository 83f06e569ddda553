// Level functions on which every chart and the readout rest, and the normalisation to E/Emax.
#pragma once

#include "store/PatternStore.h"

namespace zorodod {

inline constexpr double kFloor1dB = 0.316227766;  // -10 dB
inline constexpr double kFloor3dB = 0.0316227766; // -30 dB
inline constexpr double kDegreesToRadians = 0.017453292519943278;

double Log10(double x);
// Where a relative field level lies on the 1 dB/div scale: 0 at -10 dB, 1 at 0 dB, 0.1 per dB.
double ToRadius1dB(double x);
// The same on the 3 dB/div scale: 0 at -30 dB, 1 at 0 dB, 0.1 per 3 dB.
double ToRadius3dB(double x);

// destination(slot, 1..count) = source(slot, 1..count) / the largest of them. A slot without any
// positive sample has no maximum: its destination samples become 0 and the result is false.
bool NormalizeSamples(int slot, int count, const SampleGrid& source, SampleGrid& destination);

} // namespace zorodod
