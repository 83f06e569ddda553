// Every chart of the display window and every printed sheet, drawn on the recording surface and
// held against a golden record in fixtures/golden/. A change to what is drawn fails here first.
// To regenerate on purpose (after a deliberate change of the drawing), run the test with
// ZORODOD_UPDATE_GOLDEN=1 and review the diff of the records.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

#include "display/DisplayState.h"
#include "files/SlotOpening.h"
#include "graphics/RecordingSurface.h"
#include "print/PrintedSheets.h"
#include "support/TestSupport.h"

using namespace zorodod;

namespace {

// Ten significant digits keep records identical from run to run while still showing positions
// finely; for example, 1/3 prints as 0.3333333333.
std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

// The calls from `first` on, one a line, numbers to ten significant digits.
std::string Record(const RecordingSurface& s, std::size_t first = 0) {
    std::ostringstream out;
    for (std::size_t i = first; i < s.calls.size(); ++i) {
        const DrawCall& c = s.calls[i];
        out << c.op << ' ' << Number(c.x1) << ' ' << Number(c.y1) << ' ' << Number(c.x2) << ' ' << Number(c.y2) << " #"
            << int(c.colour.r) << ',' << int(c.colour.g) << ',' << int(c.colour.b) << " w" << c.width << " s" << c.style
            << " f" << Number(c.fontSize);
        // Font and text are written only when set, so plain shapes keep short lines in the
        // records.
        if (!c.font.empty()) out << " face " << c.font;
        if (!c.text.empty()) out << " \"" << c.text << '"';
        out << '\n';
    }
    return out.str();
}

// When ZORODOD_UPDATE_GOLDEN is set to any value, the golden file is overwritten and nothing is
// checked. Otherwise the file must be readable, and a missing one stops the test through ASSERT.
// Binary mode keeps line endings byte for byte.
void Compare(const std::string& name, const std::string& actual) {
    const std::string path = test::Fixture("golden/") + name + ".txt";
    if (std::getenv("ZORODOD_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::string expected;
    ASSERT_TRUE(test::ReadFile(path, expected)) << path;
    // Comparing with == under EXPECT_TRUE makes a failure print only the name and path, not both
    // whole records.
    EXPECT_TRUE(expected == actual) << name << ": the drawing differs from " << path;
}

// One parameter row; angle is typed only when the function is "offset" or "lupa".
struct Scenario {
    const char* name;
    const char* diag; // "a", "b", "ab"
    DisplayOption format;
    DisplayOption scale;
    const char* function; // "", "offset", "lupa", "params"
    const char* angle;
    bool tables; // the tables too (they differ only by the view's family and slot)
};

class DrawingGoldenTest : public ::testing::TestWithParam<Scenario> {};

// Both scenarios load the same two fixtures, quadrants into slot A and sector into slot B. Slot
// choice, format, scale and function are selected in that order before anything is recorded.
TEST_P(DrawingGoldenTest, ScreenChartAndPrintedSheetsAsRecorded) {
    const Scenario& sc = GetParam();
    test::Session session;
    session.Load(kSlotA, "patterns/quadrants.hor");
    session.Load(kSlotB, "patterns/sector.ver");
    // Eight Yes answers are queued so that any message box raised while drawing or printing gets
    // an answer; a table of both slots asks which one to print.
    session.platform.messageAnswers.assign(8, MessageAnswer::Yes);
    RecordingSurface chart;
    DisplayState state(*session.store, session.platform, chart, session.fileA, session.fileB);
    state.Load();
    std::string diag = sc.diag;
    // Any value other than "a" or "b" selects both slots.
    state.Select(diag == "a" ? DisplayOption::SlotA : diag == "b" ? DisplayOption::SlotB : DisplayOption::SlotsAB);
    state.Select(sc.format);
    state.Select(sc.scale);
    std::string function = sc.function;
    if (function == "offset") {
        state.TypeOffsetAngle(sc.angle);
        state.Select(DisplayOption::Offset);
    } else if (function == "lupa") {
        state.TypeMagnifierAngle(sc.angle);
        state.Select(DisplayOption::Magnifier);
    } else if (function == "params") {
        state.Select(DisplayOption::Parameters);
    }
    std::ostringstream screen;
    // What the window shows: the calls since the last clear.
    std::size_t lastClear = 0;
    for (std::size_t i = 0; i < chart.calls.size(); ++i)
        if (chart.calls[i].op == "Cls") lastClear = i;
    screen << "key " << state.ViewKey << '\n' << Record(chart, lastClear);
    // Samples the readout over a 6 by 5 grid, x from 30 to 160 in steps of 26 and y from 10 to 110
    // in steps of 25. The record shows "-" where the readout has no level or angle.
    for (double y = 10; y <= 110; y += 25)
        for (double x = 30; x <= 160; x += 26) {
            ReadoutText r = state.MouseMove(x, y);
            screen << "readout " << x << ' ' << y << ' ' << r.level.value_or("-") << ' ' << r.angle.value_or("-")
                   << '\n';
        }
    Compare(std::string(sc.name) + ".screen", screen.str());

    RecordingSurface diagram;
    PrintDiagram(diagram, session.platform, *session.store, state.PrintInputs());
    Compare(std::string(sc.name) + ".diagram", Record(diagram));
    // The two tables are recorded only for flagged scenarios, which keeps the number of golden
    // files down.
    if (!sc.tables) return;
    RecordingSurface eemax;
    PrintTableEemax(eemax, session.platform, *session.store, state.PrintInputs(), session.fileA, session.fileB);
    Compare(std::string(sc.name) + ".eemax", Record(eemax));
    RecordingSurface db;
    PrintTableDb(db, session.platform, *session.store, state.PrintInputs(), session.fileA, session.fileB);
    Compare(std::string(sc.name) + ".db", Record(db));
}

// clang-format off
const Scenario kScenarios[] = {
    {"polar_abs_a", "a", DisplayOption::Polar, DisplayOption::Linear, "", "", true},
    {"polar_1db_b", "b", DisplayOption::Polar, DisplayOption::OneDb, "", "", false},
    {"polar_3db_ab", "ab", DisplayOption::Polar, DisplayOption::ThreeDb, "", "", true},
    {"rect_abs_ab", "ab", DisplayOption::Rectangular, DisplayOption::Linear, "", "", false},
    {"rect_1db_a", "a", DisplayOption::Rectangular, DisplayOption::OneDb, "", "", false},
    {"rect_3db_b", "b", DisplayOption::Rectangular, DisplayOption::ThreeDb, "", "", false},
    {"lupa_abs_90_b", "b", DisplayOption::Rectangular, DisplayOption::Linear, "lupa", "90", true},
    {"lupa_1db_45_a", "a", DisplayOption::Rectangular, DisplayOption::OneDb, "lupa", "45", true},
    {"lupa_3db_200_ab", "ab", DisplayOption::Rectangular, DisplayOption::ThreeDb, "lupa", "200", false},
    {"offset_polar_abs_ab", "ab", DisplayOption::Polar, DisplayOption::Linear, "offset", "30", true},
    {"offset_polar_3db_a", "a", DisplayOption::Polar, DisplayOption::ThreeDb, "offset", "45.6", false},
    {"offset_rect_1db_b", "b", DisplayOption::Rectangular, DisplayOption::OneDb, "offset", "100", true},
    {"params_polar_abs_a", "a", DisplayOption::Polar, DisplayOption::Linear, "params", "", false},
    {"params_polar_1db_a", "a", DisplayOption::Polar, DisplayOption::OneDb, "params", "", false},
    {"params_polar_3db_b", "b", DisplayOption::Polar, DisplayOption::ThreeDb, "params", "", false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Views, DrawingGoldenTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// Blank sheets need no loaded pattern, only the session's platform.
TEST(DrawingGolden, BlankSheetsAsRecorded) {
    test::Session session;
    RecordingSurface polar;
    PrintBlankPolarSheet(polar, session.platform);
    Compare("blank_polar", Record(polar));
    RecordingSurface rect;
    PrintBlankRectangularSheet(rect, session.platform);
    Compare("blank_rect", Record(rect));
}

} // namespace
