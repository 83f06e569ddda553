#include <gtest/gtest.h>

#include "display/Readout.h"

using namespace zorodod;

TEST(Readout, InvertsTheChartMappings) {
    struct Case {
        ReadoutInput in;
        const char* level;
        const char* angle;
    };
    const Case cases[] = {
        {{117.5, 55, "polar", "linear"}, "0.50", "090"},
        {{140, 55, "polar", "1dB"}, ".00", "090"},
        {{117.5, 55, "polar", "1dB"}, "-5.00", "090"},
        {{95, 77.5, "polar", "3dB"}, "-15.0", "180"},
        {{95 - 45 * 1.0005, 55, "polar", "linear"}, "1.00", "270"},
        {{95 + 45 * 1.002, 55, "polar", "linear"}, "valor", "radial"},
        {{95, 30, "polar", "linear"}, "0.56", "000"}, // on the vertical above the centre
        {{95, 55, "polar", "linear"}, "0.00", "000"}, // the centre itself
        {{95, 80, "polar", "linear"}, "0.56", "180"}, // below the centre
        {{95 + 0.5, 55 - 0.5, "polar", "linear"}, "0.02", "045"},
        {{95, 60, "retangular", "linear"}, "0.50", "180"},
        {{35, 20, "retangular", "1dB"}, ".00", "000"},
        {{155, 100, "retangular", "3dB"}, "-30.0", "360"},
        {{34, 60, "retangular", "linear"}, "valor", "radial"},
        {{100, 19.9, "retangular", "linear"}, "valor", "radial"},
        {{35, 60, "retangular", "linear", true, 120}, "0.50", "105.0"},
        {{155, 60, "retangular", "linear", true, 120}, "0.50", "165.0"},
        {{35, 60, "retangular", "linear", true, 90}, "0.50", "15.0"},
        {{65, 60, "retangular", "linear", true, 90}, "0.50", "00.0"},
        {{155, 60, "retangular", "linear", true, 90}, "0.50", "-45.0"},
        {{65, 60, "retangular", "linear", false, 90}, "0.50", "090"}, // a full-range chart on screen
    };
    for (const auto& c : cases) {
        ReadoutText r = ComputeReadout(c.in);
        EXPECT_EQ(r.text6.value_or("(kept)"), c.level) << c.in.x << "," << c.in.y << " " << c.in.chartFormat;
        EXPECT_EQ(r.text7.value_or("(kept)"), c.angle) << c.in.x << "," << c.in.y << " " << c.in.chartFormat;
    }
    ReadoutText unknownScale = ComputeReadout({117.5, 55, "polar", "dBm"});
    EXPECT_FALSE(unknownScale.text6.has_value());
    EXPECT_EQ(unknownScale.text7.value_or(""), "090");
    ReadoutText unknownFormat = ComputeReadout({117.5, 55, "barras", "linear"});
    EXPECT_FALSE(unknownFormat.text6 || unknownFormat.text7);
}
