// The analysis against patterns whose answers are known in closed form. The cuts are sampled at
// whole degrees, as every pattern of the program is: a width is then exact to about 0.05° (the
// crossing is interpolated in dB between two samples) and a lobe's level to about 0.05 dB (its
// top may fall between two samples).
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>

#include "pattern/PatternAnalysis.h"
#include "pattern/PatternTools.h"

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
    EXPECT_EQ(*a->firstNullsDeg, std::make_pair(60.0, 120.0));
    EXPECT_EQ(*a->fnbwDeg, 60);
    EXPECT_NEAR(*a->hpbwDeg, ExactHalfPowerWidth(4), 0.05);
    EXPECT_NEAR(a->hpbwEdgesDeg->first, 90 - ExactHalfPowerWidth(4) / 2, 0.05);
    // The first side lobes lie between the first and second nulls: 0°..60° and 120°..180°
    // (the second nulls are at cos θ = ±1).
    EXPECT_NEAR(*a->firstSidelobeDb, ExactSidelobeDb(4, 0, 60), 0.05);
    // The closed form's top lies at 42.92° (and 137.08°, as high): the left one, refined between the samples.
    EXPECT_NEAR(*a->firstSidelobeDeg, 42.92, 0.05);
    EXPECT_NEAR(*a->maxSidelobeDb, 0, 1e-9); // the back lobe at 270° is a side lobe as high as the peak
    EXPECT_EQ(*a->maxSidelobeDeg, 270);
    EXPECT_NEAR(*a->frontToBackDb, 0, 1e-9);
}

TEST(PatternAnalysis, ACardioidAnOmniAndAFlatTop) {
    std::optional<PatternAnalysis> cardioid =
        AnalyzePattern(Sampled([](double d) { return (1 + std::cos(d * kPi / 180)) / 2; }), false);
    ASSERT_TRUE(cardioid);
    EXPECT_EQ(cardioid->peakDeg, 0);
    // (1 + cos θ)/2 = 1/√2 at θ = acos(√2 - 1) = 65.53°.
    EXPECT_NEAR(*cardioid->hpbwDeg, 2 * std::acos(std::sqrt(2.0) - 1) * 180 / kPi, 0.05);
    EXPECT_NEAR(cardioid->hpbwEdgesDeg->first, 360 - std::acos(std::sqrt(2.0) - 1) * 180 / kPi, 0.05);
    EXPECT_EQ(*cardioid->frontToBackDb, 100); // a null of 0: -100 dB
    EXPECT_EQ(*cardioid->firstNullsDeg, std::make_pair(180.0, 180.0));
    EXPECT_FALSE(cardioid->firstSidelobeDb); // both first nulls the same sample: no main lobe, no side lobes
    ASSERT_EQ(cardioid->maxima.size(), 1u);
    ASSERT_EQ(cardioid->minima.size(), 1u);
    EXPECT_EQ(cardioid->minima[0].angle, 180);
    EXPECT_EQ(cardioid->minima[0].db, -100);

    std::optional<PatternAnalysis> omni = AnalyzePattern(Sampled([](double) { return 0.7; }), false);
    ASSERT_TRUE(omni);
    EXPECT_FALSE(omni->hpbwDeg);
    EXPECT_FALSE(omni->bw10Deg);
    EXPECT_FALSE(omni->firstNullsDeg);
    EXPECT_TRUE(omni->maxima.empty() && omni->minima.empty());
    EXPECT_EQ(*omni->frontToBackDb, 0);

    // A flat top from 350° to 10° through 0°: one maximum, at the run's middle counted from 350°.
    CutSamples flat{};
    for (int d = 0; d < 360; ++d) flat[static_cast<std::size_t>(d)] = d >= 350 || d <= 10 ? 1.0 : 0.1;
    std::optional<PatternAnalysis> top = AnalyzePattern(flat, false);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->peakDeg, 0);
    ASSERT_EQ(top->maxima.size(), 1u);
    EXPECT_EQ(top->maxima[0].angle, 0);
    ASSERT_EQ(top->minima.size(), 1u);
    EXPECT_EQ(top->minima[0].angle, 180); // the run 11..349, its middle
    EXPECT_EQ(AnalyzePattern(CutSamples{}, false), std::nullopt);
}

// A pattern whose peak and lobes straddle 0°/360°: the array turned so that its beam points at 355°.
TEST(PatternAnalysis, LobesAcrossZero) {
    CutSamples cut{};
    for (int d = 0; d < 360; ++d) cut[static_cast<std::size_t>(d)] = ArrayFactor(4, d + 95);
    std::optional<PatternAnalysis> a = AnalyzePattern(cut, false);
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->peakDeg, 175, 1e-9); // 90° of the array is 355° here, 270° is 175°: the smaller
    EXPECT_EQ(*a->firstNullsDeg, std::make_pair(145.0, 205.0));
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
    // The null above the beam refined between its unequal neighbours; the one below lies between equal ones.
    EXPECT_NEAR(a->firstNullsDeg->first, 80, 0.2);
    EXPECT_EQ(a->firstNullsDeg->second, 106);
    EXPECT_NEAR(*a->nullFillDb, -20, 1e-9);
    EXPECT_NEAR(*a->nullFillPercent, 10, 1e-9);
    EXPECT_NEAR(*a->upperSidelobeSuppressionDb, -20 * std::log10(0.2), 1e-9);
    std::optional<PatternAnalysis> horizontal = AnalyzePattern(cut, false);
    EXPECT_FALSE(horizontal->tiltDeg); // a horizontal cut has no tilt
}

namespace {

// A vertical array of `n` elements half a wavelength apart phased for a down-tilt of `tilt`
// degrees, as a vertical cut in the program's angles (the front horizon at 90°, below it past 90°),
// given every `step` degrees over the whole circle.
CutPoints TiltedArray(int n, double tilt, double step) {
    CutPoints cut;
    for (double p = 0; p < 360 - 1e-9; p += step) {
        double below = p <= 180 ? p - 90 : 270 - p; // the elevation below the horizon, either half
        double psi = kPi * (std::sin(below * kPi / 180) - std::sin(tilt * kPi / 180));
        double d = n * std::sin(psi / 2);
        cut.points.push_back({p, std::fabs(d) < 1e-12 ? 1.0 : std::fabs(std::sin(n * psi / 2) / d)});
    }
    return cut;
}

} // namespace

// The tilt comes from the cut's own points refined by a parabola, not from whole degrees: small
// tilts that whole degrees round to 0, at the spacing a file gives.
TEST(PatternAnalysis, TiltsToATenthOfADegreeFromTheCutsOwnPoints) {
    struct Case {
        int elements;
        double tilt, step;
    };
    for (const Case& c :
         {Case{8, 0.475, 1}, Case{8, 1.148, 1}, Case{4, 0.224, 1}, Case{8, 0.475, 2}, Case{16, 1.148, 0.5}}) {
        std::optional<PatternAnalysis> a = AnalyzeCut(TiltedArray(c.elements, c.tilt, c.step), true);
        ASSERT_TRUE(a && a->tiltDeg);
        EXPECT_NEAR(*a->tiltDeg, c.tilt, 0.05) << c.elements << " elements, " << c.tilt << "°, every " << c.step;
        EXPECT_NEAR(a->peakDeg, 90 + c.tilt, 0.05);
    }
    // The bundled 4-dipole example, given every 2°, designed with about 1° of down-tilt.
    std::optional<PatternAnalysis> example = AnalyzeCut(
        [] {
            CutPoints cut;
            std::ifstream in(std::string(ZORODOD_FIXTURES) + "/../../examples/arranjo_4_dipolos.ver");
            std::string line;
            std::getline(in, line);
            std::getline(in, line);
            std::string angle, level;
            while (std::getline(in, angle) && std::getline(in, level) && !angle.empty() && angle != "\r")
                if (std::stod(angle) < 360) cut.points.push_back({std::stod(angle), std::stod(level)});
            return cut;
        }(),
        true);
    ASSERT_TRUE(example && example->tiltDeg);
    EXPECT_NEAR(*example->tiltDeg, 0.95, 0.05);
}

// A minimum is a null only 3 dB deep on both sides; shallower ripples belong to their lobe.
TEST(PatternAnalysis, RipplesInTheBeamAreNeitherNullsNorLobes) {
    // A 65° panel whose beam ripples by 0.5 dB every 12°, a -25 dB floor behind it.
    CutPoints panel;
    for (int d = 0; d < 360; ++d) {
        double off = std::fabs(std::remainder(d, 360.0));
        double db = std::max(-25.0, -12 * (off / 65) * (off / 65)) - 0.25 * (1 - std::cos(2 * kPi * off / 12));
        panel.points.push_back({static_cast<double>(d), std::pow(10.0, db / 20)});
    }
    std::optional<PatternAnalysis> a = AnalyzeCut(panel, false);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->firstNullsDeg);
    EXPECT_FALSE(a->firstSidelobeDb);
    EXPECT_TRUE(a->sideLobes.empty());
    EXPECT_GT(a->minima.size(), 4u);      // the ripples are still the table's extremes
    EXPECT_NEAR(*a->hpbwDeg, 59.48, 0.1); // where -12 (x/65)² - 0.25 (1 - cos 30x) = -3.01 dB

    // A 0.12 dB ripple below a vertical beam is no null: no null fill.
    CutPoints ripple = TiltedArray(8, 0, 1);
    for (CutPoint& point : ripple.points)
        if (point.angle > 100 && point.angle < 180) point.field = 0.3 * (1 + 0.007 * std::cos(point.angle));
    std::optional<PatternAnalysis> v = AnalyzeCut(ripple, true);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->nullFillDb);
    EXPECT_FALSE(v->nullFillPercent);
}

// A vertical cut's lobes and nulls are read in its front half: an omni array's back horizon is no
// side lobe, and front-to-back is the horizontal cut's figure.
TEST(PatternAnalysis, AnOmniArraysVerticalCutReadsItsFrontHalf) {
    std::optional<PatternAnalysis> a = AnalyzeCut(TiltedArray(4, 0, 1), true);
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->peakDeg, 90, 1e-9);
    ASSERT_TRUE(a->maxSidelobeDb && a->firstNullsDeg);
    // The closed form's first side lobe of a 4-element array: -11.30 dB; its nulls at 90 ± 30°.
    EXPECT_NEAR(*a->maxSidelobeDb, -11.30, 0.05);
    EXPECT_GT(*a->maxSidelobeDeg, 0);
    EXPECT_LT(*a->maxSidelobeDeg, 180);
    EXPECT_NEAR(a->firstNullsDeg->first, 60, 0.05);
    EXPECT_NEAR(a->firstNullsDeg->second, 120, 0.05);
    EXPECT_FALSE(a->frontToBackDb);
    EXPECT_FALSE(a->frontToBack30Db);
    EXPECT_NEAR(*a->nullFillDb, -100, 1e-9);
}

// Levels within 1e-9 dB are equal: a plateau of almost equal levels is one maximum, and the peak
// of two almost equal tops is the smaller angle.
TEST(PatternAnalysis, LevelsWithinATolerancesAreEqual) {
    CutSamples cut{};
    cut.fill(0.1);
    for (int d = 40; d <= 50; ++d) cut[static_cast<std::size_t>(d)] = 1 - (d % 2) * 1e-12;
    cut[200] = 1 + 1e-12;
    std::optional<PatternAnalysis> a = AnalyzePattern(cut, false);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->peakDeg, 40);
    ASSERT_EQ(a->maxima.size(), 2u);
    EXPECT_EQ(a->maxima[0].angle, 45);
    EXPECT_EQ(a->maxima[1].angle, 200);
}

// A cut that covers part of the circle: what depends on the missing part has no value.
TEST(PatternAnalysis, APartialCutHasNothingOfItsMissingPart) {
    CutPoints sector;
    for (int d = 0; d <= 10; ++d) sector.points.push_back({static_cast<double>(d), std::cos((d - 5) * kPi / 180 * 6)});
    sector.gap = std::make_pair(10.0, 0.0);
    std::optional<PatternAnalysis> a = AnalyzeCut(sector, false);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->partial);
    EXPECT_NEAR(a->peakDeg, 5, 1e-9);
    EXPECT_FALSE(a->hpbwDeg);
    EXPECT_FALSE(a->frontToBackDb);
    EXPECT_FALSE(a->frontToBack30Db);
    EXPECT_TRUE(a->minima.empty()); // the ends are no extremes
    EXPECT_FALSE(FieldAt(sector, 180));
    // Between two points, linear in field.
    EXPECT_NEAR(*FieldAt(sector, 2.5), (std::cos(-3 * kPi / 30) + std::cos(-2 * kPi / 30)) / 2, 1e-12);
    EXPECT_FALSE(AnalyzeCut(CutPoints{{{0, 1}}, std::nullopt}, false)); // one point: too few
}

// The FM check: the largest change between any two degrees at most 10° apart (a ripple of 10°
// period changes 6 dB within 5° and nothing over 10°), and limits met within 1e-9 dB.
TEST(FmCheck, ChangesWithinTenDegreesAndLimitsWithinTheTolerance) {
    CutSamples ripple{};
    for (int d = 0; d < 360; ++d)
        ripple[static_cast<std::size_t>(d)] = std::pow(10.0, (-3 + 3 * std::cos(2 * kPi * d / 10)) / 20);
    std::optional<FmCheck> check = CheckFmDirectional(ripple);
    ASSERT_TRUE(check && check->worstChangeDb);
    EXPECT_NEAR(*check->worstChangeDb, 6, 1e-9);
    EXPECT_EQ(check->worstFromDeg, 0);
    EXPECT_FALSE(check->changeOk);
    EXPECT_TRUE(check->Holds(false)); // 6 dB max/min: the 15 dB rule holds
    EXPECT_FALSE(check->Holds(true));

    CutSamples edge{};
    edge.fill(1);
    edge[180] = std::pow(10.0, -(15 + 1.9e-10) / 20);
    check = CheckFmDirectional(edge);
    ASSERT_TRUE(check && check->maxMinDb);
    EXPECT_TRUE(check->maxMinOk);

    CutPoints part{{{0, 1}, {5, 0.5}, {10, 1}}, std::make_pair(10.0, 0.0)};
    check = CheckFmDirectional(part);
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->maxMinDb);
    EXPECT_FALSE(check->Holds(false));
}
