// The analysis against patterns whose answers are known in closed form. The cuts are sampled at
// whole degrees, as every pattern of the program is: a width is then exact to about 0.05° (the
// crossing is interpolated in dB between two samples) and a lobe's level to about 0.05 dB (its
// top may fall between two samples).
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

#include "pattern/PatternAnalysis.h"

using namespace zorodod;

namespace {

constexpr double kPi = std::numbers::pi;

// A broadside uniform array of `n` isotropic elements half a wavelength apart, along the 0°-180°
// axis: |sin(n ψ/2) / (n sin(ψ/2))| with ψ = π cos θ.
double ArrayFactor(int n, double degrees) {
    double psi = kPi * std::cos(degrees * kPi / 180);
    double below = n * std::sin(psi / 2);
    return std::fabs(below) < 1e-12 ? 1.0 : std::fabs(std::sin(n * psi / 2) / below);
}

CutSamples Sampled(double (*f)(double)) {
    CutSamples cut{};
    for (int d = 0; d < 360; ++d) cut[static_cast<std::size_t>(d)] = f(d);
    return cut;
}

// The array's half-power width and first side-lobe level, by a fine search of the closed form.
double ExactHalfPowerWidth(int n) {
    double low = 60, high = 90; // AF falls from 1 at 90° to 0 at the first null
    for (int i = 0; i < 60; ++i) {
        double mid = (low + high) / 2;
        (ArrayFactor(n, mid) < std::sqrt(0.5) ? low : high) = mid;
    }
    return 2 * (90 - low);
}

double ExactSidelobeDb(int n, double from, double to) {
    double best = 0;
    for (double t = from; t <= to; t += 0.0005) best = std::max(best, ArrayFactor(n, t));
    return 20 * std::log10(best);
}

} // namespace

TEST(PatternAnalysis, AUniformArrayHasItsClosedFormLobesAndNulls) {
    CutSamples cut = Sampled([](double d) { return ArrayFactor(4, d); });
    std::optional<PatternAnalysis> a = AnalyzePattern(cut, false);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->peakDeg, 90); // 90° and 270° both hold the maximum: the smaller
    // Nulls where cos θ = ±1/2: 60° and 120°.
    ASSERT_TRUE(a->firstNullsDeg);
    EXPECT_EQ(*a->firstNullsDeg, std::make_pair(60, 120));
    EXPECT_EQ(*a->fnbwDeg, 60);
    EXPECT_NEAR(*a->hpbwDeg, ExactHalfPowerWidth(4), 0.05);
    EXPECT_NEAR(a->hpbwEdgesDeg->first, 90 - ExactHalfPowerWidth(4) / 2, 0.05);
    // The first side lobes lie between the first and second nulls: 0°..60° and 120°..180°
    // (the second nulls are at cos θ = ±1).
    EXPECT_NEAR(*a->firstSidelobeDb, ExactSidelobeDb(4, 0, 60), 0.05);
    // The closed form's top lies at 42.92° (and 137.08°, as high): the left one, at its nearest sample.
    EXPECT_EQ(*a->firstSidelobeDeg, 43);
    EXPECT_NEAR(*a->maxSidelobeDb, 0, 1e-9); // the back lobe at 270° is a side lobe as high as the peak
    EXPECT_EQ(*a->maxSidelobeDeg, 270);
    EXPECT_NEAR(a->frontToBackDb, 0, 1e-9);
}

TEST(PatternAnalysis, ACardioidAnOmniAndAFlatTop) {
    std::optional<PatternAnalysis> cardioid =
        AnalyzePattern(Sampled([](double d) { return (1 + std::cos(d * kPi / 180)) / 2; }), false);
    ASSERT_TRUE(cardioid);
    EXPECT_EQ(cardioid->peakDeg, 0);
    // (1 + cos θ)/2 = 1/√2 at θ = acos(√2 - 1) = 65.53°.
    EXPECT_NEAR(*cardioid->hpbwDeg, 2 * std::acos(std::sqrt(2.0) - 1) * 180 / kPi, 0.05);
    EXPECT_NEAR(cardioid->hpbwEdgesDeg->first, 360 - std::acos(std::sqrt(2.0) - 1) * 180 / kPi, 0.05);
    EXPECT_EQ(cardioid->frontToBackDb, 100); // a null of 0: -100 dB
    EXPECT_EQ(*cardioid->firstNullsDeg, std::make_pair(180, 180));
    EXPECT_FALSE(cardioid->firstSidelobeDb); // both first nulls the same sample: no main lobe, no side lobes
    ASSERT_EQ(cardioid->maxima.size(), 1u);
    ASSERT_EQ(cardioid->minima.size(), 1u);
    EXPECT_EQ(cardioid->minima[0].degree, 180);
    EXPECT_EQ(cardioid->minima[0].db, -100);

    std::optional<PatternAnalysis> omni = AnalyzePattern(Sampled([](double) { return 0.7; }), false);
    ASSERT_TRUE(omni);
    EXPECT_FALSE(omni->hpbwDeg);
    EXPECT_FALSE(omni->bw10Deg);
    EXPECT_FALSE(omni->firstNullsDeg);
    EXPECT_TRUE(omni->maxima.empty() && omni->minima.empty());
    EXPECT_EQ(omni->frontToBackDb, 0);

    // A flat top from 350° to 10° through 0°: one maximum, at the run's middle counted from 350°.
    CutSamples flat{};
    for (int d = 0; d < 360; ++d) flat[static_cast<std::size_t>(d)] = d >= 350 || d <= 10 ? 1.0 : 0.1;
    std::optional<PatternAnalysis> top = AnalyzePattern(flat, false);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->peakDeg, 0);
    ASSERT_EQ(top->maxima.size(), 1u);
    EXPECT_EQ(top->maxima[0].degree, 0);
    ASSERT_EQ(top->minima.size(), 1u);
    EXPECT_EQ(top->minima[0].degree, 180); // the run 11..349, its middle
    EXPECT_EQ(AnalyzePattern(CutSamples{}, false), std::nullopt);
}

// A pattern whose peak and lobes straddle 0°/360°: the array turned so that its beam points at 355°.
TEST(PatternAnalysis, LobesAcrossZero) {
    CutSamples cut{};
    for (int d = 0; d < 360; ++d) cut[static_cast<std::size_t>(d)] = ArrayFactor(4, d + 95);
    std::optional<PatternAnalysis> a = AnalyzePattern(cut, false);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->peakDeg, 175); // 90° of the array is 355° here, 270° is 175°: the smaller
    EXPECT_EQ(*a->firstNullsDeg, std::make_pair(145, 205));
    CutSamples single{};
    for (int d = 0; d < 360; ++d) {
        double off = std::fabs(std::remainder(d - 355.0, 360.0));
        single[static_cast<std::size_t>(d)] = off <= 30 ? std::cos(off * kPi / 60) : 0.05;
    }
    std::optional<PatternAnalysis> s = AnalyzePattern(single, false);
    EXPECT_EQ(s->peakDeg, 355);
    EXPECT_NEAR(s->hpbwEdgesDeg->first, 340, 0.05); // cos(off·3°) = 1/√2 at 15° off
    EXPECT_NEAR(s->hpbwEdgesDeg->second, 10, 0.05);
    EXPECT_NEAR(*s->hpbwDeg, 30, 0.1);
}

// A vertical cut tilted 4° down with its first null below the beam filled to -20 dB and a side
// lobe above the beam at -14 dB.
TEST(PatternAnalysis, AVerticalCutsTiltNullFillAndUpperSideLobe) {
    CutSamples cut{};
    cut.fill(0.05);
    for (int d = 84; d <= 104; ++d) cut[static_cast<std::size_t>(d)] = 1 - std::fabs(d - 94.0) / 12;
    cut[106] = 0.1; // the first null below the beam, filled
    cut[105] = cut[107] = 0.15;
    for (int d = 108; d <= 120; ++d) cut[static_cast<std::size_t>(d)] = 0.3;
    cut[80] = 0.02; // the first null above the beam
    cut[81] = cut[82] = cut[83] = 0.04;
    cut[70] = 0.2; // a side lobe above the beam
    std::optional<PatternAnalysis> a = AnalyzePattern(cut, true);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->peakDeg, 94);
    EXPECT_EQ(*a->tiltDeg, 4);
    EXPECT_EQ(*a->firstNullsDeg, std::make_pair(80, 106));
    EXPECT_NEAR(*a->nullFillDb, -20, 1e-9);
    EXPECT_NEAR(*a->nullFillPercent, 10, 1e-9);
    EXPECT_NEAR(*a->upperSidelobeSuppressionDb, -20 * std::log10(0.2), 1e-9);
    std::optional<PatternAnalysis> horizontal = AnalyzePattern(cut, false);
    EXPECT_FALSE(horizontal->tiltDeg); // a horizontal cut has no tilt
}
