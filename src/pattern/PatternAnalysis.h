// What a design review or a licence filing reads off a pattern: the peak, the half-power and
// 10 dB beam widths, the lobes and nulls, front-to-back, the extremes table and, for a vertical
// cut, the beam tilt, the upper side-lobe suppression and the null fill. Pure functions over the
// 360 samples of a cut (p = 0..359 whole degrees on a circle); values, never text.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace zorodod {

// A cut's field levels for 0..359 degrees, any scale (the analysis divides by the maximum).
using CutSamples = std::array<double, 360>;

// Levels closer than this (dB) are equal: a symmetric pattern's twin lobes computed by a formula
// differ in the last bits, and the rule "on equal levels, the smaller angle" must still hold.
inline constexpr double kLevelTolerance = 1e-9;

// A level in dB relative to the peak: 20·log10 f, -100 dB where f < 1e-5.
double RelativeDb(double field);

struct Extreme {
    int degree = 0;
    double db = 0;
};

struct PatternAnalysis {
    int peakDeg = 0; // the smallest whole degree holding the maximum
    // Widths walked from the peak to the first sample at or below -3.01 dB (-10 dB) on each side,
    // the crossing interpolated in dB; none when a walk meets no such sample.
    std::optional<double> hpbwDeg, bw10Deg;
    std::optional<std::pair<double, double>> hpbwEdgesDeg; // [left, right], within 0..360
    // The first local minimum on each side of the peak and the width between them.
    std::optional<std::pair<int, int>> firstNullsDeg; // [left, right]
    std::optional<double> fnbwDeg;
    std::optional<double> firstSidelobeDb, maxSidelobeDb;
    std::optional<int> firstSidelobeDeg, maxSidelobeDeg;
    double frontToBackDb = 0;            // L(peak) - L(peak + 180)
    double frontToBack30Db = 0;          // L(peak) - the highest level over peak + 150 .. peak + 210
    std::vector<Extreme> maxima, minima; // in angle order
    // A vertical cut whose peak lies in the front half (0 < peak < 180):
    std::optional<double> tiltDeg;                     // peak - 90, positive down
    std::optional<double> upperSidelobeSuppressionDb;  // L(peak) - the highest side lobe above the beam
    std::optional<double> nullFillDb, nullFillPercent; // the first minimum below the main beam
};

// The half-power width alone, walked as the analysis walks it: what every writer puts in a header.
std::optional<double> HalfPowerWidth(const CutSamples& samples);

// Nothing when the cut has no positive level.
std::optional<PatternAnalysis> AnalyzePattern(const CutSamples& samples, bool vertical);

} // namespace zorodod
