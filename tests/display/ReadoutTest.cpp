/*
 * Maps pointer positions back to level and angle texts for each chart and scale, including points
 * off the chart and the magnified window.
 */
#include <gtest/gtest.h>

#include "display/Readout.h"

using namespace zorodod;

TEST(Readout, InvertsTheChartMappings) {
    struct Case {
        ReadoutInput in;
        const char* level;
        const char* angle;
    };
    // Polar charts centre on (95,55) with radius 45, angles clockwise from the top; 1dB spans 10
    // dB over the radius and 3dB spans 30 dB, so half the radius reads -5.00 and -15.0.
    // Rectangular x 35..155 covers 0..360° and y 20..100 the level range. 0.2% past the rim gives
    // the "valor"/"radial" texts, while 0.05% past still reads 1.00. In the window, x 35 is the
    // angle − 15 and x 155 the angle + 45; around 90 these read 15.0, 00.0 and -45.0.
    const Case cases[] = {
        {{117.5, 55, ChartKind::Polar, ScaleKind::Linear}, "0.50", "090"},
        {{140, 55, ChartKind::Polar, ScaleKind::OneDb}, ".00", "090"},
        {{117.5, 55, ChartKind::Polar, ScaleKind::OneDb}, "-5.00", "090"},
        {{95, 77.5, ChartKind::Polar, ScaleKind::ThreeDb}, "-15.0", "180"},
        {{95 - 45 * 1.0005, 55, ChartKind::Polar, ScaleKind::Linear}, "1.00", "270"},
        {{95 + 45 * 1.002, 55, ChartKind::Polar, ScaleKind::Linear}, "valor", "radial"},
        {{95, 30, ChartKind::Polar, ScaleKind::Linear}, "0.56", "000"}, // on the vertical above the centre
        {{95, 55, ChartKind::Polar, ScaleKind::Linear}, "0.00", "000"}, // the centre itself
        {{95, 80, ChartKind::Polar, ScaleKind::Linear}, "0.56", "180"}, // below the centre
        {{95 + 0.5, 55 - 0.5, ChartKind::Polar, ScaleKind::Linear}, "0.02", "045"},
        {{95, 60, ChartKind::Rectangular, ScaleKind::Linear}, "0.50", "180"},
        {{35, 20, ChartKind::Rectangular, ScaleKind::OneDb}, ".00", "000"},
        {{155, 100, ChartKind::Rectangular, ScaleKind::ThreeDb}, "-30.0", "360"},
        {{34, 60, ChartKind::Rectangular, ScaleKind::Linear}, "valor", "radial"},
        {{100, 19.9, ChartKind::Rectangular, ScaleKind::Linear}, "valor", "radial"},
        {{35, 60, ChartKind::Rectangular, ScaleKind::Linear, true, 120}, "0.50", "105.0"},
        {{155, 60, ChartKind::Rectangular, ScaleKind::Linear, true, 120}, "0.50", "165.0"},
        {{35, 60, ChartKind::Rectangular, ScaleKind::Linear, true, 90}, "0.50", "15.0"},
        {{65, 60, ChartKind::Rectangular, ScaleKind::Linear, true, 90}, "0.50", "00.0"},
        {{155, 60, ChartKind::Rectangular, ScaleKind::Linear, true, 90}, "0.50", "-45.0"},
        {{65, 60, ChartKind::Rectangular, ScaleKind::Linear, false, 90}, "0.50", "090"}, // a full-range chart on screen
    };
    for (const auto& c : cases) {
        ReadoutText r = ComputeReadout(c.in);
        // "(kept)" stands for an empty optional, a field the readout leaves as it was.
        EXPECT_EQ(r.level.value_or("(kept)"), c.level) << c.in.x << "," << c.in.y;
        EXPECT_EQ(r.angle.value_or("(kept)"), c.angle) << c.in.x << "," << c.in.y;
    }
    ReadoutText noScale = ComputeReadout({117.5, 55, ChartKind::Polar, ScaleKind::None});
    EXPECT_FALSE(noScale.level.has_value());
    EXPECT_EQ(noScale.angle.value_or(""), "090");
    ReadoutText noChart = ComputeReadout({117.5, 55, ChartKind::None, ScaleKind::Linear});
    EXPECT_FALSE(noChart.level || noChart.angle);
}
