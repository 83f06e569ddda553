/*
 * Checks the level helpers: the two radius scales turn an amplitude into a fixed radius, Log10 is
 * a plain base-10 logarithm, and NormalizeSamples divides one row of a PatternStore by its largest
 * sample or zeroes the row when there is none.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "store/Levels.h"

using namespace zorodod;

TEST(LevelFunctions, MapLevelsOntoTheScales) {
    // This is 10^(-3/20), about 0.708. The 1 dB scale puts it at radius 0.7 and the 3 dB scale at
    // 0.9, while an amplitude of 1 maps to radius 1.
    double minus3 = std::pow(10.0, -3.0 / 20.0);
    EXPECT_NEAR(ToRadius1dB(1), 1, 1e-9);
    EXPECT_NEAR(ToRadius1dB(0.316227766), 0, 1e-9);
    EXPECT_NEAR(ToRadius1dB(minus3), 0.7, 1e-9);
    EXPECT_NEAR(ToRadius3dB(0.0316227766), 0, 1e-9);
    EXPECT_NEAR(ToRadius3dB(minus3), 0.9, 1e-9);
    EXPECT_NEAR(Log10(1000), 3, 1e-12);
}

TEST(NormalizeSamples, DividesByTheLargestAndZeroesASlotWithoutMaximum) {
    auto store = std::make_unique<PatternStore>();
    // Index 0 holds text. The expected results are 2/4, 4/4 and 1/4, which shows that only indexes
    // 1 to 3 are divided by the largest value, 4.
    store->PatternSamples(0, 0) = "criahorizontal";
    store->PatternSamples(0, 1) = 2.0;
    store->PatternSamples(0, 2) = 4.0;
    store->PatternSamples(0, 3) = 1.0;
    EXPECT_TRUE(NormalizeSamples(0, 3, store->PatternSamples, store->NormSamples));
    EXPECT_EQ(store->NormSamples(0, 1).Number(), 0.5);
    EXPECT_EQ(store->NormSamples(0, 2).Number(), 1.0);
    EXPECT_EQ(store->NormSamples(0, 3).Number(), 0.25);
    EXPECT_TRUE(store->NormSamples(0, 0).IsEmpty()); // index 0 is not touched

    for (int i = 1; i <= 361; ++i) store->PatternSamples(1, i) = 0.0;
    store->NormSamples(1, 5) = 0.7; // a previous pattern
    // Every sample is zero, so there is no maximum. The call returns false and zeroes the whole
    // row, which also wipes the 0.7 left at index 5.
    EXPECT_FALSE(NormalizeSamples(1, 361, store->PatternSamples, store->NormSamples));
    for (int i = 1; i <= 361; ++i) ASSERT_EQ(store->NormSamples(1, i).Number(), 0.0) << i;
}
