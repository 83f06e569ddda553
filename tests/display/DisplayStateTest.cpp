/*
 * Checks how DisplayState reacts to loading, option choices, reset, typed angles and mouse
 * movement, using pattern fixtures opened into slots A and B. Load opens a fixture into a row and
 * records its path as fileA or fileB. Open then builds the state over the store, platform and
 * recording chart and calls Load, which draws the first chart. Tests read back the view key, scale
 * tag, option visibility and values, caption and recorded drawing calls.
 */
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "display/DisplayState.h"
#include "files/SlotOpening.h"
#include "graphics/RecordingSurface.h"
#include "support/ScriptedPlatform.h"
#include "support/TestSupport.h"

using namespace zorodod;

namespace {

const std::string kPatterns = test::Fixture("patterns/");

class DisplayStateTest : public ::testing::Test {
protected:
    void SetUp() override { store = std::make_unique<PatternStore>(); }
    // A failed ASSERT ends only this helper; the fixture name is streamed after it so a failure
    // names the file.
    void Load(int row, const std::string& name) {
        std::string& file = row == kSlotA ? fileA : fileB;
        file = kPatterns + name;
        ASSERT_EQ(OpenPatternIntoSlot(*store, platform, row, file), OpenOutcome::Loaded) << name;
    }
    DisplayState& Open() {
        state = std::make_unique<DisplayState>(*store, platform, chart, fileA, fileB);
        state->Load();
        return *state;
    }
    std::unique_ptr<PatternStore> store;
    ScriptedPlatform platform;
    RecordingSurface chart;
    std::string fileA, fileB;
    std::unique_ptr<DisplayState> state;
};

} // namespace

TEST_F(DisplayStateTest, LoadDrawsOneAbsolutePolarChartOfTheLoadedSlot) {
    Load(kSlotB, "quadrants.hor");
    DisplayState& s = Open();
    // With one slot loaded, Load draws exactly one chart, absolute and polar, of slot B, and hides
    // the pair options.
    EXPECT_EQ(chart.Calls("Cls").size(), 1u);
    EXPECT_EQ(s.ChartsDrawn, 1);
    EXPECT_EQ(s.ViewKey, "AbsB");
    EXPECT_EQ(store->Selected, Selection::B);
    EXPECT_EQ(s.Caption, " DiagB= " + fileB);
    EXPECT_FALSE(s.At(DisplayOption::SlotA).visible);
    EXPECT_TRUE(s.At(DisplayOption::SlotB).visible && s.At(DisplayOption::SlotB).value);
    EXPECT_FALSE(s.At(DisplayOption::SlotsAB).visible);
    EXPECT_TRUE(s.At(DisplayOption::Linear).value && s.At(DisplayOption::Polar).value);
    EXPECT_TRUE(s.At(DisplayOption::Parameters).visible);
    EXPECT_TRUE(chart.Calls("PSet", kCurveA).empty());
    // 360 segments join slot B's 361 samples.
    EXPECT_EQ(chart.Calls("Line", kCurveB).size(), 360u);
    EXPECT_TRUE(s.DocumentationEnabled);
    EXPECT_FALSE(s.Loading);
    EXPECT_EQ(s.Magnifier, MagnifierState::Off);
}

TEST_F(DisplayStateTest, OptionChangesGiveTheirViewKeys) {
    Load(kSlotA, "quadrants.hor");
    Load(kSlotB, "sector.ver");
    DisplayState& s = Open();
    EXPECT_EQ(s.ViewKey, "AbsAB");
    EXPECT_TRUE(s.At(DisplayOption::SlotA).visible && s.At(DisplayOption::SlotB).visible &&
                s.At(DisplayOption::SlotsAB).visible && s.At(DisplayOption::SlotsAB).value);
    // Options are passed by number, and the keys show their effect. 5 adds "r" (rectangular) and 4
    // removes it. 1, 2 and 3 give the Abs, 1dB and 3dB prefixes. 8, 9 and 10 choose A, B and AB.
    const std::pair<int, const char*> steps[] = {
        {5, "AbsABr"}, {3, "3dBABr"}, {1, "AbsABr"}, {8, "AbsAr"},  {2, "1dBAr"},
        {4, "1dBA"},   {9, "1dBB"},   {3, "3dBB"},   {10, "3dBAB"}, {1, "AbsAB"},
    };
    // ScaleTag keeps the last dB scale chosen: selecting 1 (linear) leaves "3dB" in place.
    const char* tags[] = {"", "3dB", "3dB", "3dB", "1dB", "1dB", "1dB", "3dB", "3dB", "3dB"};
    int i = 0;
    for (const auto& [option, key] : steps) {
        s.Select(option);
        EXPECT_EQ(s.ViewKey, key) << "option " << option;
        EXPECT_EQ(s.ScaleTag, tags[i++]) << "option " << option;
    }
    // One chart from Load plus one for each of the ten steps.
    EXPECT_EQ(s.ChartsDrawn, 11);
    EXPECT_EQ(s.Caption, " DiagA= " + fileA + " DiagB= " + fileB);
}

TEST_F(DisplayStateTest, PairRuleDecidesTheParameters) {
    struct Case {
        std::string fileA, fileB, planeA, planeB;
        bool visibleBefore;
        bool visible;
        int planeKind;
    };
    // Parameters becomes visible when one cut is horizontal and the other vertical, judged by the
    // extension or, for .pat, by the plane field. A .txt file leaves the visibility as it was.
    const Case cases[] = {
        {"a.hor", "b.ver", "", "", false, true, 0},
        {"a.hor", "b.hor", "", "", true, false, 0},
        {"a.HOR", "b.ver", "", "", false, true, 0},
        {"a.pat", "b.hor", "V", "", false, true, 1},
        {"a.pat", "b.hor", "H", "", true, false, 0},
        {"a.pat", "b.ver", "H", "", false, true, 0},
        {"a.hor", "b.pat", "", "EL", false, true, 2},
        {"a.ver", "b.pat", "", "V", true, false, 0},
        {"a.pat", "b.pat", "H", "V", false, true, 2},
        {"a.pat", "b.pat", "V", "H", false, true, 1},
        {"a.pat", "b.pat", "H", "H", true, false, 0},
        {"a.pat", "b.PAT", "V", "", false, true, 1}, // the extension's case does not matter
        {"a.pat", "b.txt", "V", "", true, true, 0},  // no row: the visibility stays
        {"a.pat", "b.txt", "V", "", false, false, 0},
    };
    RecordingSurface surface;
    for (const auto& c : cases) {
        // Field 2 of each identity row holds the plane name.
        store->IdentityFields(0, 2) = c.planeA;
        store->IdentityFields(1, 2) = c.planeB;
        DisplayState s(*store, platform, surface, c.fileA, c.fileB);
        s.Loading = false;
        s.At(DisplayOption::Parameters).visible = c.visibleBefore;
        // 9 is never an expected result, so each case shows that Select assigns PlaneKind.
        s.PlaneKind = 9;
        s.Select(DisplayOption::SlotsAB);
        EXPECT_EQ(s.At(DisplayOption::Parameters).visible, c.visible) << c.fileA << " " << c.fileB;
        EXPECT_EQ(s.PlaneKind, c.planeKind) << c.fileA << " " << c.fileB;
    }
}

TEST_F(DisplayStateTest, ResetReturnsToThePolarAbsoluteChart) {
    Load(kSlotA, "quadrants.hor");
    Load(kSlotB, "sector.ver");
    DisplayState& s = Open();
    s.Select(DisplayOption::SlotA);
    s.Select(DisplayOption::Rectangular);
    s.Select(DisplayOption::OneDb);
    s.TypeOffsetAngle("12");
    s.Legend = LegendKind::Client;
    s.ProjectLegendEnabled = false;
    // Set so the reset can be seen to clear it.
    store->LegendFields[3] = "12/2026";
    std::size_t clears = chart.Calls("Cls").size();
    s.ResetView();
    EXPECT_EQ(chart.Calls("Cls").size(), clears + 1); // one chart for the whole reset
    EXPECT_EQ(s.ViewKey, "AbsAB");
    EXPECT_TRUE(s.At(DisplayOption::SlotsAB).value);
    EXPECT_FALSE(s.At(DisplayOption::SlotA).value);
    // Reset brings back the default texts: 45 for the offset and 90 for the magnifier.
    EXPECT_EQ(s.OffsetAngleText, "45");
    EXPECT_EQ(s.MagnifierAngleText, "90");
    EXPECT_EQ(s.Legend, LegendKind::None);
    EXPECT_TRUE(s.ProjectLegendEnabled && s.ClientLegendEnabled);
    EXPECT_EQ(store->LegendFields[3], "");
    EXPECT_TRUE(s.At(DisplayOption::Linear).value && s.At(DisplayOption::Polar).value);
}

TEST_F(DisplayStateTest, TextChangesDeselectTheFunctionWithoutRedrawing) {
    Load(kSlotA, "quadrants.hor");
    DisplayState& s = Open();
    // Checked directly, without drawing, to show that typing clears it.
    s.At(DisplayOption::Offset).value = true;
    int drawn = s.ChartsDrawn;
    s.TypeOffsetAngle("30");
    EXPECT_FALSE(s.At(DisplayOption::Offset).value);
    s.At(DisplayOption::Magnifier).value = true;
    s.TypeMagnifierAngle("120");
    EXPECT_FALSE(s.At(DisplayOption::Magnifier).value);
    EXPECT_EQ(s.ChartsDrawn, drawn);
}

TEST_F(DisplayStateTest, ASlotWithoutAnyPositiveSampleIsNotDrawn) {
    Load(kSlotA, "quadrants.hor");
    Load(kSlotB, "one_point.hor");   // no sample written: all zero
    store->NormSamples(1, 10) = 0.9; // left from an earlier view
    DisplayState& s = Open();
    EXPECT_EQ(s.ViewKey, "AbsAB");
    EXPECT_EQ(chart.Calls("Line", kCurveA).size(), 360u);
    EXPECT_TRUE(chart.Calls("PSet", kCurveB).empty());
    EXPECT_TRUE(chart.Calls("Line", kCurveB).empty());
    // Every normalised sample of B is zeroed, the stale 0.9 included.
    for (int i = 1; i <= 361; ++i) ASSERT_EQ(store->NormSamples(1, i).Number(), 0.0);
    s.Select(DisplayOption::Rectangular);
    s.Select(DisplayOption::ThreeDb);
    EXPECT_TRUE(chart.Calls("Line", kCurveB).empty());
}

TEST_F(DisplayStateTest, ReadoutFollowsTheChartOnScreen) {
    Load(kSlotA, "quadrants.hor");
    DisplayState& s = Open();
    // In polar, x 117.5 is half the 45 radius right of the centre at 95, that is 90°.
    EXPECT_EQ(s.MouseMove(117.5, 55).angle.value_or(""), "090");
    s.Select(DisplayOption::Rectangular);
    s.Magnifier = MagnifierState::On; // asked for, but the chart on screen is the full range
    s.FunctionAngle = 90;
    // The full rectangular range spans 120 px for 360°, so x 65, 30 px in, reads 90°.
    EXPECT_EQ(s.MouseMove(65, 60).angle.value_or(""), "090");
    s.MagnifiedOnScreen = true;
    // Only MagnifiedOnScreen switches the readout to the window's relative angles.
    EXPECT_EQ(s.MouseMove(65, 60).angle.value_or(""), "00.0");
}
