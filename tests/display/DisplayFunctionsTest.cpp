/*
 * Exercises the display window's magnifier, offset and parameter functions on slots that are
 * either filled by hand from a level function or opened from pattern fixtures. Each test fills its
 * slots first. Open then builds a DisplayState over the store, the scripted platform and the
 * recording chart, and calls Load. The test types angles and selects options, then checks the view
 * key, the platform's messages, ViewSamples against NormSamples, and the drawing calls. Typing an
 * angle clears that function's option, so each case types the angle and then selects the function
 * again.
 */
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "display/DisplayState.h"
#include "files/SlotOpening.h"
#include "graphics/RecordingSurface.h"
#include "support/ScriptedPlatform.h"
#include "support/TestSupport.h"
#include "text/NumberForms.h"

using namespace zorodod;

namespace {

// The trailing slash lets a fixture name be appended directly, as LoadFile does.
const std::string kPatterns = test::Fixture("patterns/");

// A display window over slots filled directly: level(i) gives PatternSamples(slot, i).
class FunctionsTest : public ::testing::Test {
protected:
    void SetUp() override { store = std::make_unique<PatternStore>(); }
    // Writes the store directly, with no file reader involved. The slot is marked loaded with 361
    // samples, and level receives the 1-based sample index, so a level of i puts the maximum, 361,
    // at the last sample. Any slot other than kSlotA records its name in fileB, and the extension
    // given here is what tells the display which cut the slot holds.
    void Fill(int slot, const std::string& file, const std::function<double(int)>& level) {
        (slot == kSlotA ? fileA : fileB) = file;
        store->SlotLoaded(slot) = true;
        store->SampleCount(slot) = 361;
        for (int i = 1; i <= 361; ++i) store->PatternSamples(slot, i) = level(i);
    }
    void LoadFile(int slot, const std::string& name) {
        (slot == kSlotA ? fileA : fileB) = kPatterns + name;
        // A failed ASSERT inside this void helper ends only the helper, so the calling test goes
        // on with the slot unloaded.
        ASSERT_EQ(OpenPatternIntoSlot(*store, platform, slot, kPatterns + name), OpenOutcome::Loaded);
    }
    DisplayState& Open() {
        // Clearing here drops what earlier loading reported, so Messages() holds only what Load
        // and the later steps produce.
        platform.messages.clear();
        // Assigning a new state destroys the previous one, so a reference from an earlier Open
        // must not be used after the next Open; the loops rebind s on every pass.
        state = std::make_unique<DisplayState>(*store, platform, chart, fileA, fileB);
        state->Load();
        return *state;
    }
    double View(int slot, int i) { return store->ViewSamples(slot, i).Number(); }
    double Norm(int slot, int i) { return store->NormSamples(slot, i).Number(); }
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        // Each message reads as "title: text", the form the expectations are written in.
        for (const auto& m : platform.messages) texts.push_back(m.title + ": " + m.text);
        return texts;
    }

    // Held by pointer so a test can swap in an empty store between cases.
    std::unique_ptr<PatternStore> store;
    ScriptedPlatform platform;
    RecordingSurface chart;
    std::string fileA, fileB;
    std::unique_ptr<DisplayState> state;
};

} // namespace

// The window shows 61 samples starting 15° below the rounded angle: "15" covers 0°..60° (source
// indices 1..61), and "315" covers 300°..360° (indices 301..361).
TEST_F(FunctionsTest, MagnifierWindowsAndRefusals) {
    struct Case {
        const char* text;
        const char* message;
        int first; // the source indices of ViewSamples(1) and (61); -1: refused
        int last;
        bool renormalised;
        const char* centre; // the angle the window is drawn around, as the centre box shows it
    };
    // 14.4 and 315.6 lie outside [15,315] yet are accepted as approximate fits, while the whole
    // numbers 14 and 316 are refused. 14.4 is drawn around 14, so its window starts at 359° (index
    // 360), runs over 0° and ends at 59° (index 60). Index 361, the same direction as 0°, is not
    // used. A half is expected to round down: 45.5 gives 45.
    const Case cases[] = {
        {"15", "Função Lupa: Ajuste EXATO na radial 15", 1, 61, false, "15"},
        {"315", "Função Lupa: Ajuste EXATO na radial 315", 301, 361, false, "315"},
        // Near the ends the window wraps round: 359°, 0°, 1° … and … 359°, 0°, 1°.
        {"14.4", "Função Lupa: Ajuste APROXIMADO na radial 14.4", 360, 60, false, "14"},
        {"315.6", "Função Lupa: Ajuste APROXIMADO na radial 315.6", 302, 2, false, "316"},
        {"90.0", "Função Lupa: Ajuste EXATO na radial 90", 76, 136, true, "90"},
        {"91", "Função Lupa: Ajuste EXATO na radial 91", 77, 137, false, "91"},
        // A fractional angle is drawn around its nearest whole degree, and named so.
        {"45.6", "Função Lupa: Ajuste APROXIMADO na radial 45.6", 32, 92, false, "46"},
        {"45.5", "Função Lupa: Ajuste APROXIMADO na radial 45.5", 31, 91, false, "45"},
        {"14", "Função Lupa: Angulo deve ser positivo e\r\ndentro do intervalo [15,315]", -1, -1, false, ""},
        {"316", "Função Lupa: Angulo deve ser positivo e\r\ndentro do intervalo [15,315]", -1, -1, false, ""},
        {"lupa", "Função Lupa: Angulo deve ser positivo e\r\ndentro do intervalo [15,315]", -1, -1, false, ""},
    };
    Fill(kSlotA, "a.ver", [](int i) { return i; }); // sample i reads i / 361 after normalising
    DisplayState& s = Open();
    s.Select(DisplayOption::Rectangular);
    for (const auto& c : cases) {
        platform.messages.clear();
        // Reset so each case shows whether the magnifier wrote 61 samples or none.
        store->SectorCount = 0;
        // Kept to show that a refused angle leaves the previous window's angle in place.
        double angleBefore = s.FunctionAngle;
        // Typing clears the Magnifier option without redrawing; the Select that follows applies
        // the new angle.
        s.TypeMagnifierAngle(c.text);
        s.Select(DisplayOption::Magnifier);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.text;
        EXPECT_EQ(s.Magnifier, MagnifierState::On);
        // Even a refused angle leaves the option checked here, unlike the refusal in polar format.
        EXPECT_TRUE(s.At(DisplayOption::Magnifier).value) << c.text;
        if (c.first < 0) {
            EXPECT_EQ(platform.messages[0].icon, MessageIcon::Critical);
            EXPECT_EQ(store->SectorCount, 0);
            EXPECT_EQ(s.FunctionAngle, angleBefore) << c.text; // the view on screen keeps its angle
            continue;
        }
        EXPECT_EQ(s.ViewKey, "AbsAlupa");
        // Exactly 61 samples are written for the shown slot.
        EXPECT_EQ(store->SectorCount, 61);
        EXPECT_TRUE(s.MagnifiedOnScreen);
        // Only the "90.0" case is expected to be divided by the window's own maximum, its last
        // sample 136. View(0,1) is then 76/136 ≈ 0.559 and View(0,61) is 1, while the other cases
        // keep i/361.
        double scale = c.renormalised ? c.last / 361.0 : 1.0;
        EXPECT_DOUBLE_EQ(View(0, 1), c.first / 361.0 / scale) << c.text;
        EXPECT_DOUBLE_EQ(View(0, 61), c.last / 361.0 / scale) << c.text;
        // Nothing is written past the 61-sample window.
        EXPECT_EQ(View(0, 62), 0.0);
        EXPECT_EQ(s.Extras.bannerVisible, std::string(c.text) == "90.0");
        EXPECT_EQ(s.Extras.centreBoxText, c.centre) << c.text;
        // FunctionAngle holds the rounded angle, so 45.6 reads back as 46.
        EXPECT_EQ(PlainNumberText(s.FunctionAngle), c.centre) << c.text;
    }
}

TEST_F(FunctionsTest, MagnifierOnBothSlotsInDecibelsAndThePolarRefusal) {
    Fill(kSlotA, "a.ver", [](int i) { return i; });
    Fill(kSlotB, "b.ver", [](int) { return 0.0; }); // no maximum: drawn nothing, never divided by zero
    DisplayState& s = Open();
    s.Select(DisplayOption::Magnifier);
    // In polar format the magnifier is refused, its option is unchecked and no chart is drawn; the
    // only Cls is the one from Load.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Função Lupa: Não opera sobre\r\no formato Polar"});
    EXPECT_FALSE(s.At(DisplayOption::Magnifier).value);
    EXPECT_EQ(chart.Calls("Cls").size(), 1u); // the chart is untouched

    s.Select(DisplayOption::Rectangular);
    s.Select(DisplayOption::ThreeDb);
    platform.messages.clear();
    s.Select(DisplayOption::Magnifier);
    EXPECT_EQ(Messages().size(), 2u); // one notice for each slot
    EXPECT_EQ(s.ViewKey, "dBABlupa");
    EXPECT_EQ(s.ScaleTag, "3dB");
    // Slot B's zero samples stay zero in the window, with no division by its zero maximum.
    for (int i = 1; i <= 61; ++i) ASSERT_EQ(View(1, i), 0.0);
    auto clears = chart.Calls("Cls").size();
    EXPECT_EQ(chart.Calls("Line", kCurveB).size(), 0u);
    EXPECT_GT(chart.Calls("Line", kCurveA).size(), 0u);
    EXPECT_EQ(s.MouseMove(65, 60).angle.value_or(""), "00.0"); // elevations while the window is on screen
    // Selecting another scale redraws exactly once and turns off the magnifier and its banner.
    s.Select(DisplayOption::OneDb);
    EXPECT_EQ(chart.Calls("Cls").size(), clears + 1);
    EXPECT_EQ(s.Magnifier, MagnifierState::Off);
    EXPECT_FALSE(s.Extras.bannerVisible);
}

TEST_F(FunctionsTest, OffsetTurnsSlotAAndBlinksForBothSlots) {
    // Sample 361 is set equal to sample 1, so 360° and 0° agree, and the maximum is 360 at index
    // 360.
    Fill(kSlotA, "a.hor", [](int i) { return i == 361 ? 1 : i; });
    // Slot B falls from 399 to 39, giving it a shape unlike slot A's.
    Fill(kSlotB, "b.ver", [](int i) { return 400 - i; });
    DisplayState& s = Open();
    s.Select(DisplayOption::SlotA);
    s.Select(DisplayOption::Offset); // the offset angle typed is "45"
    EXPECT_EQ(Messages(), std::vector<std::string>{"Função OffSet: Ajuste EXATO na radial 45"});
    EXPECT_EQ(s.ViewKey, "osAbsA");
    // Parameters is disabled once the turned view is drawn; the later option changes enable it
    // again.
    EXPECT_FALSE(s.At(DisplayOption::Parameters).enabled);
    for (int c = 1; c <= 361; ++c) {
        // A 45° offset moves every direction 45° up: c=46 shows source 1 (0°), and c=1 shows
        // source 316 (315°), as does c=361.
        int from = c >= 46 ? c - 45 : c + 315;
        ASSERT_EQ(View(0, c), Norm(0, from)) << c;
    }
    // Blink stays off while only slot A is shown; with both slots it starts.
    EXPECT_FALSE(s.BlinkEnabled);

    s.Select(DisplayOption::SlotsAB);
    s.Select(DisplayOption::Rectangular);
    s.Select(DisplayOption::ThreeDb);
    EXPECT_TRUE(s.At(DisplayOption::Parameters).enabled);
    s.TypeOffsetAngle("90");
    platform.messages.clear();
    chart.calls.clear();
    s.Select(DisplayOption::Offset);
    EXPECT_EQ(Messages().size(), 1u); // only slot A is turned
    EXPECT_EQ(s.ViewKey, "osrdBAB");
    EXPECT_EQ(s.ScaleTag, "3dB");
    EXPECT_TRUE(s.BlinkEnabled);
    // With a 90° offset, displayed 90° (index 91) holds source 0°.
    EXPECT_EQ(View(0, 91), Norm(0, 1));
    // 360 segments join slot B's 361 points, left unturned.
    EXPECT_EQ(chart.Calls("Line", kCurveB).size(), 360u); // slot B as loaded
    // Each Blink swaps which of the two offset notices is visible.
    s.Blink();
    EXPECT_TRUE(s.OffsetNoticeOnWhiteVisible);
    EXPECT_FALSE(s.OffsetNoticeOnBlueVisible);
    s.Blink();
    EXPECT_TRUE(s.OffsetNoticeOnBlueVisible);
    EXPECT_FALSE(s.OffsetNoticeOnWhiteVisible);
    s.Select(DisplayOption::Linear); // any redraw ends the blink
    EXPECT_FALSE(s.BlinkEnabled || s.OffsetNoticeOnBlueVisible || s.OffsetNoticeOnWhiteVisible);
}

TEST_F(FunctionsTest, OffsetAnglesNearTheEndsAndRefusals) {
    Fill(kSlotA, "a.hor", [](int i) { return i == 361 ? 1 : i; });
    DisplayState& s = Open();
    struct Case {
        const char* text;
        const char* message;
        int shift; // sample c comes from c - shift; -1: refused
    };
    // 0.4 and 359.7 round to 0° or 360°, a turn of nothing, and are accepted as approximate; typed
    // exactly, 0 and 360 are refused.
    const Case cases[] = {
        {"0.4", "Função OffSet: Ajuste APROXIMADO na radial 0.4", 0},
        {"359.7", "Função OffSet: Ajuste APROXIMADO na radial 359.7", 0},
        {"359", "Função OffSet: Ajuste EXATO na radial 359", 359},
        {"0", "Função OffSet: Angulo deve ser positivo e\r\ndentro do intervalo [1,359]", -1},
        {"360", "Função OffSet: Angulo deve ser positivo e\r\ndentro do intervalo [1,359]", -1},
    };
    for (const auto& c : cases) {
        platform.messages.clear();
        s.Select(DisplayOption::Polar); // re-enables the parameters
        s.TypeOffsetAngle(c.text);
        s.Select(DisplayOption::Offset);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.text;
        // Parameters ends disabled after the offset option is chosen, whether the angle was
        // accepted or refused.
        EXPECT_FALSE(s.At(DisplayOption::Parameters).enabled) << c.text;
        if (c.shift < 0) {
            // A refused offset leaves the plain absolute view of slot A.
            EXPECT_EQ(s.ViewKey, "AbsA");
            continue;
        }
        EXPECT_EQ(s.ViewKey, "osAbsA");
        // Indices 1 and 361, which both stand for 0°, are skipped. With shift 359, i=2 gives
        // (2-1-359+360)%360+1 = 3, so the sample at 1° shows what was at 2°.
        for (int i = 2; i <= 360; ++i) ASSERT_EQ(View(0, i), Norm(0, (i - 1 - c.shift + 360) % 360 + 1)) << c.text << i;
    }
}

TEST_F(FunctionsTest, BeamWidthAndFrontToBack) {
    struct Case {
        const char* name;
        std::function<double(int)> level; // by degree 0..360
        const char* hpbw;
        const char* fb;
        int markers; // black lines on the polar chart
    };
    // A main beam of 60° (0.9 within 30° of the peak), side lobes of 0.2 below 90°, then `side`
    // below 150° and the back lobe `back` from there.
    auto beam = [](int centre, double back, double side = 0.05) {
        return [centre, back, side](int deg) {
            // d is the unsigned distance from the centre, 0..180. For example, deg 359 with centre
            // 0 gives (359+540)%360 = 179, and |179-180| = 1.
            int d = std::abs(((deg - centre) % 360 + 540) % 360 - 180);
            if (d == 0) return 1.0;
            if (d <= 30) return 0.9;
            if (d < 90) return 0.2;
            return d < 150 ? side : back;
        };
    };
    // A 1.0 peak over a 0.1 back lobe is 20 dB ("20.0"), and 1.0 over 0.5 is about 6.02 dB
    // ("6.0"). The omnidirectional case, 1 over 0.9, is about 0.92 dB and has no beam width
    // ("---"). Neighbours at exactly the half-power level give a width of "0".
    const Case cases[] = {
        {"60° beam at 0°", beam(0, 0.1), "60", "20.0", 3},
        {"60° beam at 359°", beam(359, 0.1), "60", "20.0", 3},
        {"peak with neighbours at the half-power level",
         [](int deg) { return deg == 100                  ? 1.0
                              : (deg == 99 || deg == 101) ? 0.7071067811865475
                                                          : 0.5; }, "0", "6.0",
         3},
        {"omnidirectional", [](int deg) { return 1 - 0.1 * std::abs(std::sin(deg * 3.14159265358979 / 180)); }, "---",
         "0.92", 0},
        {"no back lobe", beam(0, 0.0, 0.0), "60", "26", 2},
    };
    for (const auto& c : cases) {
        // A fresh store for each case, so no samples linger from the previous beam.
        store = std::make_unique<PatternStore>();
        chart.calls.clear();
        // Fill passes 1-based indices while the level functions take degrees, hence i - 1.
        Fill(kSlotA, "a.hor", [&](int i) { return c.level(i - 1); });
        DisplayState& s = Open();
        s.Select(DisplayOption::Parameters);
        EXPECT_EQ(s.BeamWidthText, c.hpbw) << c.name;
        EXPECT_EQ(s.FrontToBackText, c.fb) << c.name;
        EXPECT_TRUE(s.ParametersVisible);
        // The markers are two beam-edge lines plus one back-lobe line; without a back lobe only
        // the edges are drawn.
        EXPECT_EQ(chart.Calls("Line", kBlack).size(), static_cast<std::size_t>(c.markers)) << c.name;
    }
    // The markers of the 60° beam at 0°: the edges at 30° and 330°, the back lobe at 150°.
    store = std::make_unique<PatternStore>();
    chart.calls.clear();
    Fill(kSlotA, "a.hor", [&](int i) { return beam(0, 0.1)(i - 1); });
    DisplayState& s = Open();
    s.Select(DisplayOption::Parameters);
    auto lines = chart.Calls("Line", kBlack);
    ASSERT_EQ(lines.size(), 3u);
    // The polar chart is centred at x 95 with radius 45. The 30° edge at level 0.9 ends at 95 +
    // 0.9·45·sin 30° = 115.25, and the 330° edge at 74.75.
    EXPECT_NEAR(lines[0].x2, 95 + 0.9 * 45 * std::sin(30 * 3.14159265358979 / 180), 1e-9);
    EXPECT_NEAR(lines[1].x2, 95 - 0.9 * 45 * std::sin(30 * 3.14159265358979 / 180), 1e-9);
    EXPECT_EQ(s.BackLobeAngle, 150); // the first of the equal back-lobe values from peak + 91°
    EXPECT_EQ(chart.Calls("PSet", kBlack).size(), 3u);

    s.Select(DisplayOption::Rectangular); // rectangular: computed, not marked
    chart.calls.clear();
    s.Select(DisplayOption::Parameters);
    EXPECT_EQ(s.BeamWidthText, "60");
    EXPECT_TRUE(chart.Calls("Line", kBlack).empty());
}

TEST_F(FunctionsTest, PeakIsTheFirstOfEqualMaxima) {
    // Both 90° (index 91) and 270° (index 271) reach 1.0. The first becomes the peak and the
    // second the back lobe, so the ratio is 0.0 dB.
    Fill(kSlotA, "a.hor", [](int i) { return (i == 91 || i == 271) ? 1.0 : 0.5; });
    DisplayState& s = Open();
    s.Select(DisplayOption::Parameters);
    EXPECT_EQ(s.PeakIndex, 91);
    // The neighbours at 0.5 fall below half power, so the beam is "0" wide.
    EXPECT_EQ(s.BeamWidthText, "0");
    EXPECT_EQ(s.BackLobeAngle, 270);
    EXPECT_EQ(s.FrontToBackText, "0.0");
}

TEST_F(FunctionsTest, DirectivityOfCutsAndPairs) {
    struct Case {
        std::vector<std::string> files;
        const char* text5;
        int planeKind;
    };
    // In these cases, a pair gives PlaneKind 2 when slot A holds the horizontal cut and 1 when it
    // holds the vertical one. The pair named by .hor/.ver extensions gives 0.
    const Case cases[] = {
        {{"tia_v.pat"}, "10.51", 1},  // turned by the reader, not again here
        {{"tia_el.pat"}, "10.51", 1}, // the same cut named "EL": vertical alike
        {{"tia_h.pat"}, "1.46", 0},
        {{"tia_h.pat", "tia_v.pat"}, "11.96", 2},
        {{"tia_h.pat", "tia_el.pat"}, "11.96", 2},
        {{"tia_el.pat", "tia_h.pat"}, "11.96", 1},
        {{"quadrants.hor", "sector.ver"}, "12.79", 0},
    };
    for (const auto& c : cases) {
        store = std::make_unique<PatternStore>();
        // Cleared so a single-file case does not keep the previous pass's slot B name.
        fileA.clear();
        fileB.clear();
        LoadFile(kSlotA, c.files[0]);
        if (c.files.size() > 1) LoadFile(kSlotB, c.files[1]);
        DisplayState& s = Open();
        s.Select(DisplayOption::Parameters);
        EXPECT_EQ(s.DirectivityText, c.text5) << c.files[0];
        EXPECT_EQ(s.PlaneKind, c.planeKind) << c.files[0];
        // With two cuts loaded, beam width and front-to-back are expected as "---".
        if (c.files.size() > 1) {
            EXPECT_EQ(s.BeamWidthText, "---");
            EXPECT_EQ(s.FrontToBackText, "---");
        }
    }
}

TEST_F(FunctionsTest, IsotropicCutsAndASlotWithoutMaximum) {
    Fill(kSlotA, "a.hor", [](int) { return 1.0; }); // an isotropic horizontal cut with Sv = 114.5886...
    DisplayState& s = Open();
    s.Select(DisplayOption::Parameters);
    // An isotropic cut gives 0.00 whether horizontal, vertical or of neither kind.
    EXPECT_EQ(s.DirectivityText, "0.00");
    Fill(kSlotA, "a.ver", [](int) { return 1.0; }); // Sh = 360
    // ResetView redraws with the samples Fill has just replaced.
    s.ResetView();
    s.Select(DisplayOption::Parameters);
    EXPECT_EQ(s.DirectivityText, "0.00");
    Fill(kSlotA, "a.txt", [](int i) { return i % 7; }); // neither cut measured
    s.ResetView();
    s.Select(DisplayOption::Parameters);
    EXPECT_EQ(s.DirectivityText, "0.00");

    // With no positive sample, every parameter reads "---" and no markers are drawn.
    Fill(kSlotA, "a.hor", [](int) { return 0.0; });
    chart.calls.clear();
    s.ResetView();
    s.Select(DisplayOption::Parameters);
    EXPECT_EQ(s.BeamWidthText, "---");
    EXPECT_EQ(s.FrontToBackText, "---");
    EXPECT_EQ(s.DirectivityText, "---");
    EXPECT_TRUE(chart.Calls("Line", kBlack).empty());
}

// A cut named "EL" is vertical for the reader as for the sums: turned once, by the reader, exactly
// as the same cut named "V".
TEST_F(FunctionsTest, AnElevationCutIsTurnedOnceAsAVerticalOne) {
    // Slot A reads the cut named "V" and slot B the one named "EL"; every sample must match.
    LoadFile(kSlotA, "tia_v.pat");
    LoadFile(kSlotB, "tia_el.pat");
    for (int i = 1; i <= 361; ++i)
        ASSERT_EQ(store->PatternSamples(kSlotA, i).Number(), store->PatternSamples(kSlotB, i).Number()) << i;
    // Cleared so the window is opened with slot A's name alone.
    fileB.clear();
    DisplayState& s = Open();
    s.Select(DisplayOption::Parameters);
    // Taken after Parameters has run the sums, then compared again after another redraw.
    double turned = Norm(0, 1);
    s.Select(DisplayOption::Linear);
    EXPECT_EQ(Norm(0, 1), turned); // no second turn for the sums
}

TEST_F(FunctionsTest, ARefusedFunctionKeepsTheMagnifiedViewsAnglesAndAWrappedWindowNamesItsOwn) {
    Fill(kSlotA, "a.ver", [](int i) { return i; });
    DisplayState& s = Open();
    s.Select(DisplayOption::Rectangular);
    s.TypeMagnifierAngle("45");
    s.Select(DisplayOption::Magnifier);
    s.TypeOffsetAngle("-15"); // refused: the magnified view stays, and so does its angle
    s.Select(DisplayOption::Offset);
    EXPECT_EQ(platform.messages.back().text, "Angulo deve ser positivo e\r\ndentro do intervalo [1,359]");
    EXPECT_EQ(s.ViewKey, "AbsAlupa");
    // The print inputs keep the magnifier's 45.
    EXPECT_EQ(s.PrintInputs().functionAngle, 45);
    // At the window's left edge, x 35, the window around 45 reads 45 − 15 = 30.0.
    EXPECT_EQ(s.MouseMove(35, 60).angle, "30.0");

    s.TypeMagnifierAngle("14.4");
    s.Select(DisplayOption::Magnifier);
    // The lower labels run from 359° over 0°; the readout names the same angles.
    std::vector<std::string> labels;
    for (const auto& call : chart.calls) {
        if (call.op == "Cls") labels.clear(); // what the window shows: the calls since the last clear
        // The lower axis labels are the Print calls at y 100.
        if (call.op == "Print" && call.y1 == 100) labels.push_back(call.text);
    }
    // Thirteen labels 5° apart cover the 60° window: 359, 4, 9, … 59.
    ASSERT_EQ(labels.size(), 13u);
    EXPECT_EQ(labels[0], " 359");
    EXPECT_EQ(labels[1], " 4");
    EXPECT_EQ(labels[12], " 59");
    // Two pixels make a degree. x 36 is half a degree on, and x 38 is 1.5° past 359°, which is
    // 0.5°, shown as "00.5".
    EXPECT_EQ(s.MouseMove(35, 60).angle, "359.0");
    EXPECT_EQ(s.MouseMove(36, 60).angle, "359.5");
    EXPECT_EQ(s.MouseMove(38, 60).angle, "00.5");
}
