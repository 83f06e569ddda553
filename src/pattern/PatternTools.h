// What a filing asks of a horizontal pattern beyond its lobes: the effective radiated power per
// radial, the FM directional-antenna rules (47 CFR 73.316), a composite of several antennas turned
// and weighted, and the difference of two patterns. Pure functions over 360 samples; values, never
// text.
#pragma once

#include <optional>
#include <vector>

#include "pattern/Gain.h"
#include "pattern/PatternAnalysis.h"

namespace zorodod {

// The transmitter side of the ERP: power into the line, its losses, the antenna's gain over a dipole.
struct ErpInput {
    double powerKw = 0;
    double lossDb = 0;
    double gainDbd = 0;
    int step = 10; // whole degrees between rows, from 0
};

struct ErpRow {
    double azimuth = 0;        // to 0.1°
    double field = 0;          // relative field, maximum 1
    double kw = 0;             // ERP in kW
    std::optional<double> dbk; // 10·log10 kW; none for 0 kW
};

// Maximum ERP = P·10^((G_dBd − loss)/10); ERP(az) = maximum · f(az)². Rows every `step` degrees from 0
// plus the azimuth of every local maximum and minimum (refined, to 0.1°, at its level), one row an
// azimuth, in angle order. Nothing when the cut has no positive level, does not cover the circle,
// or the maximum ERP is beyond a double.
struct ErpTable {
    double maxErpKw = 0;
    std::optional<double> maxErpDbk;
    std::vector<ErpRow> rows;
};
std::optional<ErpTable> ComputeErp(const CutPoints& cut, const ErpInput& input);
std::optional<ErpTable> ComputeErp(const CutSamples& samples, const ErpInput& input);

// The FM directional check of a horizontal pattern, on its whole degrees. The 15 dB max/min rule
// applies to every directional antenna; the 2 dB in 10° rule only to those protecting short-spaced
// stations (47 CFR 73.213 and 73.215), so it decides only when asked for. A cut that does not
// cover the circle has neither figure.
struct FmCheck {
    std::optional<double> maxMinDb; // the peak over the lowest level (levels floored at -100 dB)
    bool maxMinOk = false;
    // The largest level difference between any two whole degrees at most 10° apart, and the
    // smaller-angle end of the first pair that gives it.
    std::optional<double> worstChangeDb;
    int worstFromDeg = 0;
    bool changeOk = false;
    std::optional<double> rmsField; // sqrt(mean f² over 360 degrees), relative to the peak
    bool Holds(bool protection) const { return maxMinOk && (!protection || changeOk); }
};
inline constexpr double kFmMaxMinLimitDb = 15;
inline constexpr double kFmChangeLimitDb = 2;
std::optional<FmCheck> CheckFmDirectional(const CutPoints& cut);
std::optional<FmCheck> CheckFmDirectional(const CutSamples& samples);

// One antenna of a composite: its horizontal pattern, turned clockwise by `azimuth` degrees and
// weighted by its relative power.
struct CompositePart {
    CutSamples samples{};
    double azimuth = 0;
    double power = 1;
};
enum class Combination { Envelope, Sum };

// Each part normalised to its own maximum and turned (a decimal azimuth interpolated linearly in
// field); the envelope takes the largest sqrt(P)·f, the sum sqrt(Σ P·f²); the result normalised to
// maximum 1. Nothing when no part has a positive level and power.
std::optional<CutSamples> Compose(const std::vector<CompositePart>& parts, Combination combination);

// L_A(p) − L_B(p) per degree after both are normalised, and the largest absolute difference (the
// smallest degree of equal ones).
struct PatternDifference {
    std::array<double, 360> db{};
    double maxAbsDb = 0;
    int atDeg = 0;
};
std::optional<PatternDifference> Difference(const CutSamples& a, const CutSamples& b);

} // namespace zorodod
