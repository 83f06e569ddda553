#include <gtest/gtest.h>

#include "pattern/Gain.h"
#include "pattern/Plane.h"

using namespace zorodod;

// One rule for the plane a file names, whatever reads it.
TEST(PatternValue, TheNameOfACutSaysItsPlane) {
    for (const char* vertical : {"V", "v", "VERTICAL", "EL", "el", "ELEVATION", " Elevation"})
        EXPECT_TRUE(IsVerticalCutName(vertical)) << vertical;
    for (const char* horizontal : {"H", "HORIZONTAL", "AZ", "AZIMUTH", "", "X"})
        EXPECT_FALSE(IsVerticalCutName(horizontal)) << horizontal;
}

// One reader of a typed gain: a bare number is dBd; dBd and dBi in any case, with or without a
// blank; anything else is no gain.
TEST(PatternValue, AGainIsReadOneWay) {
    struct Case {
        const char* typed;
        double dbd, dbi;
    };
    const Case gains[] = {
        {"8.5", 8.5, 10.65},       {"8.5dBd", 8.5, 10.65}, {" 8.5 dBd ", 8.5, 10.65}, {"10.65dBi", 8.5, 10.65},
        {"10.65 DBI", 8.5, 10.65}, {"-3dBd", -3, -0.85},   {"+2 dbd", 2, 4.15},
    };
    for (const auto& g : gains) {
        std::optional<Gain> gain = ReadGain(g.typed);
        ASSERT_TRUE(gain) << g.typed;
        EXPECT_DOUBLE_EQ(gain->Dbd(), g.dbd) << g.typed;
        EXPECT_DOUBLE_EQ(gain->Dbi(), g.dbi) << g.typed;
    }
    for (const char* bad : {"", "dBd", "8.5dBx", "8,5 dBd", "1e400", "8.5 dBd dBi", "nan", "-----"})
        EXPECT_FALSE(ReadGain(bad)) << bad;
}
