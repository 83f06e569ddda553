/*
 * Tests the polar and rectangular chart plotters by drawing onto a recording surface and checking
 * the calls it logged. The checks cover grid circles and lines by colour, labels with their
 * positions, and the points of each curve. The fixture fills rows 0 and 1 of a fresh pattern store
 * with level 1.0 for samples 1 to 361. Each test changes a few samples, then plots. Curve A reads
 * row 0 and is shown by default; curve B reads row 1 and is hidden by default.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "display/Charts.h"
#include "graphics/RecordingSurface.h"

using namespace zorodod;

namespace {

// The level ratio of -3 dB, 10^(-3/20), about 0.708.
const double kMinus3 = std::pow(10.0, -3.0 / 20.0);

class ChartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<PatternStore>();
        // Samples are indexed from 1, one per degree, so sample 361 stands at 360°.
        for (int i = 1; i <= 361; ++i) {
            store->NormSamples(0, i) = 1.0;
            store->NormSamples(1, i) = 1.0;
        }
    }
    CurveSource A(bool shown = true, int count = 361) { return {shown, &store->NormSamples, 0, count}; }
    CurveSource B(bool shown = false, int count = 361) { return {shown, &store->NormSamples, 1, count}; }
    // The point where curve A reaches sample i: the start of the segment drawn to it.
    static std::pair<double, double> CurvePoint(const RecordingSurface& s, Rgb colour, int i) {
        // Sample 1 is the first PSet in that colour, where the pen starts. Each later sample i is
        // the end of Line number i-2 in that colour. at() throws when fewer calls were recorded.
        if (i == 1) {
            auto p = s.Calls("PSet", colour).at(0);
            return {p.x1, p.y1};
        }
        auto line = s.Calls("Line", colour).at(static_cast<std::size_t>(i - 2));
        return {line.x2, line.y2};
    }
    std::unique_ptr<PatternStore> store;
    RecordingSurface s;
};

} // namespace

TEST_F(ChartsTest, PolarGridAndLabels) {
    PlotPolar(s, "Abs", A(), B());
    auto circles = s.Calls("Circle", kGridColour);
    ASSERT_EQ(circles.size(), 10u);
    EXPECT_DOUBLE_EQ(circles[0].x2, 4.5);
    EXPECT_DOUBLE_EQ(circles[9].x2, 45);
    EXPECT_EQ(s.Calls("Line", kGridColour).size(), 12u);
    auto fine = s.Calls("Line", kFineColour);
    ASSERT_EQ(fine.size(), 24u + 36u);
    EXPECT_NEAR(fine[0].x1, 95 + 9 * std::sin(10 * 0.017453292519943278), 1e-9);
    auto texts = s.Texts();
    // There are 36 angle labels, 0 to 350 in steps of 10, followed by 10 level labels, " .1" to "
    // 1".
    ASSERT_EQ(texts.size(), 36u + 10u);
    EXPECT_EQ(texts[0], " 0");
    EXPECT_EQ(texts[35], " 350");
    EXPECT_EQ(texts[36], " .1");
    EXPECT_EQ(texts[45], " 1");
    auto label90 = s.Calls("Print")[9];
    EXPECT_NEAR(label90.x1, 92.5 + 48.15, 1e-9);
    EXPECT_NEAR(label90.y1, 53, 1e-9);
    // Print 40 is the fifth level label, five circle steps of 4.5 above the centre's y of 55.
    EXPECT_EQ(s.Calls("Print")[40].y1, 55 - 4.5 * 5);
}

TEST_F(ChartsTest, PolarLevelLabelsOfTheDecibelScales) {
    PlotPolar(s, "1dB", A(), B());
    auto texts = s.Texts();
    // On the dB scales, 11 level labels run from the scale's floor up to 0: -10 to 0 by 1, and -30
    // to 0 by 3.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 36, texts.end()),
              (std::vector<std::string>{"-10", "-9", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", " 0"}));
    RecordingSurface s3;
    PlotPolar(s3, "3dB", A(), B());
    auto texts3 = s3.Texts();
    EXPECT_EQ(std::vector<std::string>(texts3.begin() + 36, texts3.end()),
              (std::vector<std::string>{"-30", "-27", "-24", "-21", "-18", "-15", "-12", "-9", "-6", "-3", " 0"}));
    // The second 3dB level label, -27, sits 4.5 above the centre.
    EXPECT_EQ(s3.Calls("Print")[37].y1, 55 - 1.5 * 3);
    RecordingSurface none;
    PlotPolar(none, "dBm", A(), B()); // an unknown scale: grid and angle labels only
    EXPECT_EQ(none.Texts().size(), 36u);
    EXPECT_TRUE(none.Calls("PSet").empty());
}

TEST_F(ChartsTest, PolarCurvePoints) {
    store->NormSamples(0, 91) = 0.5;  // 90°
    store->NormSamples(0, 181) = 0.3; // below -10 dB
    store->NormSamples(0, 271) = kMinus3;
    PlotPolar(s, "Abs", A(), B());
    auto p = CurvePoint(s, kCurveA, 91);
    // On the Abs scale the radius is level times 45, so 0.5 at 90° lands 22.5 to the right of the
    // centre's x of 95.
    EXPECT_NEAR(p.first, 117.5, 1e-9);
    EXPECT_NEAR(p.second, 55, 1e-9);
    // 361 samples give one PSet and 360 lines.
    EXPECT_EQ(s.Calls("Line", kCurveA).size(), 360u);
    auto last = CurvePoint(s, kCurveA, 361);
    EXPECT_NEAR(last.first, 95, 1e-9); // the 361st sample at 360°, where the first one is
    // Level 1 at 0° reaches the top: 55 - 45 = 10.
    EXPECT_NEAR(last.second, 10, 1e-9);
    EXPECT_TRUE(s.Calls("PSet", kCurveB).empty());

    RecordingSurface one;
    PlotPolar(one, "1dB", A(), B());
    // 0.3 is about -10.5 dB, below the 1dB scale's floor of -10 dB, so it is drawn at the centre.
    auto centre = CurvePoint(one, kCurveA, 181);
    EXPECT_NEAR(centre.first, 95, 1e-9);
    EXPECT_NEAR(centre.second, 55, 1e-9);
    auto west = CurvePoint(one, kCurveA, 271);
    // -3 dB on a 10 dB span is 45 × (1 - 3/10) = 31.5 from the centre, west of it at 270°.
    EXPECT_NEAR(95 - west.first, 31.5, 1e-6);
    RecordingSurface three;
    PlotPolar(three, "3dB", A(false), B(true));
    EXPECT_TRUE(three.Calls("PSet", kCurveA).empty());
    EXPECT_TRUE(three.Calls("Line", kCurveA).empty());
    RecordingSurface threeA;
    PlotPolar(threeA, "3dB", A(), B());
    // On the 3dB scale's 30 dB span, -3 dB gives 45 × (1 - 3/30) = 40.5.
    EXPECT_NEAR(95 - CurvePoint(threeA, kCurveA, 271).first, 40.5, 1e-6);
    // 10^(-30/20), which is -30 dB.
    store->NormSamples(0, 10) = 0.0316227766; // exactly the floor: the centre
    RecordingSurface floor;
    PlotPolar(floor, "3dB", A(), B());
    EXPECT_NEAR(CurvePoint(floor, kCurveA, 10).second, 55, 1e-9);
    RecordingSurface single;
    // With a count of 1 only the starting point is drawn.
    PlotPolar(single, "Abs", A(true, 1), B());
    EXPECT_EQ(single.Calls("PSet", kCurveA).size(), 1u);
    EXPECT_TRUE(single.Calls("Line", kCurveA).empty());
}

TEST_F(ChartsTest, RectangularFullRange) {
    store->NormSamples(0, 1) = 0.5;
    store->NormSamples(0, 181) = kMinus3;
    store->NormSamples(0, 361) = 0.2;
    PlotRectangular(s, "Abs", AngleRange::Full, {0, 15, 45, 0}, A(), B());
    EXPECT_EQ(s.Calls("Line", kGridColour).size(), 11u + 13u);
    auto fine = s.Calls("Line", kFineColour);
    EXPECT_EQ(fine.size(), 30u + 60u); // 30 level lines, 60 angle lines
    // The angle axis starts at x 35 and moves 1/3 per degree, so sample 181 (180°) lands at 95 and
    // sample 361 at 155.
    EXPECT_NEAR(fine[30].x1, 35 + 5 / 3.0, 1e-9);
    EXPECT_NEAR(fine[35].x1, 35 + 35 / 3.0, 1e-9); // 5, 10, 15, 20, 25, then 35
    // On the Abs scale y = 100 - 80 × level, so 0.5 gives 60.
    EXPECT_EQ(CurvePoint(s, kCurveA, 1), std::make_pair(35.0, 60.0));
    EXPECT_NEAR(CurvePoint(s, kCurveA, 181).first, 95, 1e-9);
    EXPECT_NEAR(CurvePoint(s, kCurveA, 361).first, 155, 1e-9);
    auto texts = s.Texts();
    ASSERT_EQ(texts.size(), 13u + 10u);
    EXPECT_EQ(texts[12], " 360");
    EXPECT_EQ(s.Calls("Print")[12].x1, 33 + 120);
    EXPECT_EQ(s.Calls("Print")[12].y1, 100);
    EXPECT_EQ(texts[13], " .1");
    EXPECT_EQ(s.Calls("Print")[13].x1, 30);
    EXPECT_EQ(s.Calls("Print")[13].y1, 90);

    RecordingSurface one;
    PlotRectangular(one, "1dB", AngleRange::Full, {0, 15, 45, 0}, A(), B());
    // The 1dB scale spans 10 dB over 80 units from y 20 down, so -3 dB falls at 20 + 3 × 8 = 44.
    // Anything below -10 dB stays at 100.
    EXPECT_NEAR(CurvePoint(one, kCurveA, 181).second, 44, 1e-6);
    EXPECT_NEAR(CurvePoint(one, kCurveA, 2).second, 20, 1e-6);
    EXPECT_NEAR(CurvePoint(one, kCurveA, 361).second, 100, 1e-9); // -14 dB: the bottom line
    RecordingSurface three;
    PlotRectangular(three, "3dB", AngleRange::Full, {0, 15, 45, 0}, A(), B(true));
    // 30 dB over 80 units: -3 dB is 20 + 8 = 28.
    EXPECT_NEAR(CurvePoint(three, kCurveA, 181).second, 28, 1e-6);
    EXPECT_EQ(three.Calls("Line", kFineColour).size(), 20u + 60u);
    // B shown draws its own 360 lines.
    EXPECT_EQ(three.Calls("Line", kCurveB).size(), 360u);
}

TEST_F(ChartsTest, RectangularMagnifiedWindow) {
    store->SectorCount = 61;
    RectangularExtras at120 = PlotRectangular(s, "Abs", AngleRange::Magnified, {120, 15, 45, 61}, A(), B());
    auto texts = s.Texts();
    // With 61 sectors centred at 120, the angle labels run from 105 to 165 by 5.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 13),
              (std::vector<std::string>{" 105", " 110", " 115", " 120", " 125", " 130", " 135", " 140", " 145", " 150",
                                        " 155", " 160", " 165"}));
    EXPECT_TRUE(at120.centreBoxVisible);
    EXPECT_EQ(at120.centreBoxText, "120");
    EXPECT_FALSE(at120.bannerVisible);
    EXPECT_EQ(s.Calls("Line", kGridColour).size(), 11u + 13u);
    EXPECT_EQ(s.Calls("Line", kFineColour).size(), 30u + 48u);
    // 61 samples in the window give 60 curve lines.
    EXPECT_EQ(s.Calls("Line", kCurveA).size(), 60u);

    RecordingSurface v;
    RectangularExtras at90 = PlotRectangular(v, "Abs", AngleRange::Magnified, {90, 15, 45, 61}, A(), B());
    EXPECT_TRUE(at90.bannerVisible);
    auto prints = v.Calls("Print");
    EXPECT_EQ(prints[0].text, " 75");
    EXPECT_EQ(prints[12].text, " 135");
    // At centre 90 the labels after the 13 angle labels run from 15 down by 5: Print 16 is 0 and
    // Print 25 is -45.
    EXPECT_EQ(prints[13].text, " 15");
    EXPECT_EQ(prints[13].y1, 16);
    EXPECT_EQ(prints[16].text, " 0");
    EXPECT_EQ(prints[16].x1, 33 + 30);
    EXPECT_EQ(prints[25].text, "-45");
}
