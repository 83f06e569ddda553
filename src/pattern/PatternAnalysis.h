// What a design review or a licence filing reads off a pattern: the peak, the half-power and
// 10 dB beam widths, the lobes and nulls, front-to-back, the extremes table and, for a vertical
// cut, the beam tilt, the upper side-lobe suppression and the null fill. Pure functions over a
// cut's own points (at whatever spacing its file gives them) or its 360 whole-degree samples;
// values, never text.
//
// Conventions, written once here and in the README's analysis section:
// - levels in dB relative to the cut's highest given point (20·log10 of the field, -100 dB where
//   the field is below 1e-5); levels within 1e-9 dB are equal;
// - an extremum's angle is refined by a parabola in dB through the given point and its two
//   neighbours; its level is the given point's;
// - a crossing (a half-power or -10 dB edge) is interpolated linearly in dB between the two given
//   points beside it;
// - a local minimum is a null only where, going each way from it, the level rises at least 3 dB
//   above it before coming back down to it; shallower ripples belong to their lobe;
// - a vertical cut's lobes, nulls, null fill and upper side lobes are read in its front half
//   (0 < angle < 180, the horizon at 90); its front-to-back is the horizontal cut's figure, not its own.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "pattern/CutPoints.h"

namespace zorodod {

// A cut's field levels for 0..359 degrees, any scale (the analysis divides by the maximum).
using CutSamples = std::array<double, 360>;

// Levels closer than this (dB) are equal: a symmetric pattern's twin lobes computed by a formula
// differ in the last bits, and the rule "on equal levels, the smaller angle" must still hold.
inline constexpr double kLevelTolerance = 1e-9;
// How far (dB) the level must rise on both sides of a minimum for it to be a null.
inline constexpr double kNullDepthDb = 3;

// A level in dB relative to the peak: 20·log10 f, -100 dB where f < 1e-5.
double RelativeDb(double field);

// The whole degrees of 360 samples as the points of a cut that closes the circle.
CutPoints PointsOfSamples(const CutSamples& samples);

struct Extreme {
    double angle = 0; // refined, within [0, 360)
    double db = 0;
};

struct PatternAnalysis {
    double peakDeg = 0; // the highest given point (on equal levels the smallest angle), refined
    // Widths walked from the peak to the first point at or below -3.01 dB (-10 dB) on each side,
    // the crossing interpolated in dB; none when a walk meets no such point.
    std::optional<double> hpbwDeg, bw10Deg;
    std::optional<std::pair<double, double>> hpbwEdgesDeg; // [left, right], within 0..360
    // The first null on each side of the peak and the width between them.
    std::optional<std::pair<double, double>> firstNullsDeg; // [left, right]
    std::optional<double> fnbwDeg;
    std::optional<double> firstSidelobeDb, maxSidelobeDb;
    std::optional<double> firstSidelobeDeg, maxSidelobeDeg;
    std::vector<Extreme> sideLobes; // the top of every lobe but the main one, in angle order
    // A horizontal cut covering the peak's opposite direction (its ±30° sector):
    std::optional<double> frontToBackDb;   // L(peak) - L(peak + 180)
    std::optional<double> frontToBack30Db; // L(peak) - the highest level over peak + 150 .. peak + 210
    std::vector<Extreme> maxima, minima;   // in angle order; a plateau is one extremum, at its middle
    // A vertical cut whose peak lies in the front half (0 < peak < 180):
    std::optional<double> tiltDeg;                     // peak - 90, positive down
    std::optional<double> upperSidelobeSuppressionDb;  // L(peak) - the highest side lobe above the beam
    std::optional<double> nullFillDb, nullFillPercent; // the first null below the main beam
    bool partial = false;                              // the cut does not cover the whole circle
};

// The half-power width alone, walked as the analysis walks it: what every writer puts in a header.
std::optional<double> HalfPowerWidth(const CutSamples& samples);

// Nothing when the cut has fewer than two points or no positive level.
std::optional<PatternAnalysis> AnalyzeCut(const CutPoints& cut, bool vertical);
// The same over 360 whole-degree samples.
std::optional<PatternAnalysis> AnalyzePattern(const CutSamples& samples, bool vertical);

// The field of a cut at any angle, linear in field between the two given points around it;
// none inside the cut's gap.
std::optional<double> FieldAt(const CutPoints& cut, double angle);

} // namespace zorodod
