#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "display/PatternParameters.h"

using namespace zorodod;

namespace {

constexpr double kRad = 3.14159265358979 / 180;

// Slot A's E/Emax samples from a function of the angle in degrees.
std::unique_ptr<SampleGrid> Samples(const std::function<double(int)>& level) {
    auto grid = std::make_unique<SampleGrid>();
    for (int i = 1; i <= 361; ++i) (*grid)(kSlotA, i) = level(i - 1);
    return grid;
}

} // namespace

TEST(PatternParameters, PeakBeamWidthAndFrontToBackOfSimpleLobes) {
    struct Case {
        const char* name;
        std::function<double(int)> level;
        int peakIndex;
        bool beam;
        int beamDegrees;
        FrontToBack::Kind ratioKind;
        double ratioDb;
        int backLobe;
    };
    const Case cases[] = {
        // cos θ in front, 0.1 behind: the −3 dB points at ±45°, the back lobe 20 dB down at 91°..270°.
        {"cosine", [](int d) { return std::max(0.1, std::cos(d * kRad)); }, 1, true, 89, FrontToBack::Kind::PeakToBack,
         20, 91},
        // A cardioid with its peak at 90°: the back half runs 181°..360°, its largest level 0.5 at 0°.
        {"cardioid at 90", [](int d) { return (1 + std::cos((d - 90) * kRad)) / 2; }, 91, true, 130,
         FrontToBack::Kind::PeakToBack, 20 * std::log10(2.0), 0},
        // Nothing behind the beam: no back lobe to measure.
        {"front only", [](int d) { return std::max(0.0, std::cos(d * kRad)); }, 1, true, 89,
         FrontToBack::Kind::NoBackLobe, 0, 0},
        // Omnidirectional: no beam; the ratio is the peak against the minimum.
        {"circle", [](int) { return 1.0; }, 1, false, 0, FrontToBack::Kind::PeakToMinimum, 0, 0},
        // Nothing positive: no peak, no beam, no ratio.
        {"empty", [](int) { return 0.0; }, 0, false, 0, FrontToBack::Kind::Unknown, 0, 0},
    };
    for (const auto& c : cases) {
        auto grid = Samples(c.level);
        Peak peak = FindPeak(*grid, kSlotA);
        EXPECT_EQ(peak.index, c.peakIndex) << c.name;
        BeamWidth beam = FindBeamWidth(*grid, kSlotA, peak);
        EXPECT_EQ(beam.found, c.beam) << c.name;
        if (c.beam) {
            EXPECT_EQ(beam.Degrees(), c.beamDegrees) << c.name;
        }
        FrontToBack ratio = ComputeFrontToBack(*grid, kSlotA, peak, beam.found);
        EXPECT_EQ(ratio.kind, c.ratioKind) << c.name;
        EXPECT_NEAR(ratio.decibels, c.ratioDb, 1e-6) << c.name;
        if (c.ratioKind == FrontToBack::Kind::PeakToBack) {
            EXPECT_EQ(ratio.backLobeAngle, c.backLobe) << c.name;
        }
    }
}

TEST(PatternParameters, BeamEdgesWrapAroundZero) {
    auto grid = Samples([](int d) { return std::max(0.1, std::cos(d * kRad)); });
    Peak peak = FindPeak(*grid, kSlotA);
    BeamWidth beam = FindBeamWidth(*grid, kSlotA, peak);
    EXPECT_EQ(beam.UpperEdge(peak), 45);
    EXPECT_EQ(beam.LowerEdge(peak), 316); // the last sample above −3 dB going down is at 316°
}

TEST(PatternParameters, DirectivityOfAnIsotropicPairAndOfOneCut) {
    auto grid = Samples([](int) { return 1.0; });
    for (int i = 1; i <= 361; ++i) (*grid)(kSlotB, i) = 1.0;
    ASSERT_TRUE(Directivity(*grid, kSlotA, kSlotB, 1, 1).has_value());
    EXPECT_NEAR(*Directivity(*grid, kSlotA, kSlotB, 1, 1), 0.0, 0.01);
    // A horizontal cos² lobe alone (vertical taken as isotropic): 10·log10(2) ≈ 3 dBi.
    auto lobe = Samples([](int d) { return std::fabs(std::cos(d * kRad)); });
    EXPECT_NEAR(*Directivity(*lobe, kSlotA, kSlotA, 1, 0), 10 * std::log10(2.0), 0.01);
    auto empty = Samples([](int) { return 0.0; });
    EXPECT_FALSE(Directivity(*empty, kSlotA, kSlotA, 1, 0).has_value());
}
