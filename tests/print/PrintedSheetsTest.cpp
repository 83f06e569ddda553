/*
 * Tests the printed-sheet functions against a RecordingSurface: legend blocks, the view-key table,
 * the diagram sheet, paper chart geometry, blank sheets, and the e/emax and dB tables. The fixture
 * fills both slots with 361 samples, NormSamples all 1.0 and ViewSamples all 0.5. Identity fields
 * are "a1".."a9" and "b1".."b9", except that slot A's field 5 is emptied. At and Corners pick out
 * texts and black PSet points by page position, so the expectations read as coordinates.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "graphics/RecordingSurface.h"
#include "print/PrintedSheets.h"
#include "support/ScriptedPlatform.h"

using namespace zorodod;

namespace {

class SheetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<PatternStore>();
        for (int row : {0, 1}) {
            store->SampleCount(row) = 361;
            for (int f = 1; f <= 9; ++f)
                store->IdentityFields(row, f) = std::string(row == 0 ? "a" : "b") + std::to_string(f);
            for (int i = 1; i <= 361; ++i) {
                store->NormSamples(row, i) = 1.0;
                store->ViewSamples(row, i) = 0.5;
            }
        }
        // An empty field shows how a field without text prints: the label and one blank.
        store->IdentityFields(0, 5) = "";
    }
    // The texts printed at (x, y), in order.
    static std::vector<std::string> At(const RecordingSurface& s, double x, double y) {
        std::vector<std::string> texts;
        for (const auto& c : s.Calls("Print"))
            if (std::fabs(c.x1 - x) < 1e-9 && std::fabs(c.y1 - y) < 1e-9) texts.push_back(c.text);
        return texts;
    }
    // Collects the black PSet points; each legend box here starts with one, such as (20, 218).
    static std::vector<std::pair<double, double>> Corners(const RecordingSurface& s) {
        std::vector<std::pair<double, double>> points;
        for (const auto& c : s.calls)
            if (c.op == "PSet" && c.colour == kBlack) points.emplace_back(c.x1, c.y1);
        return points;
    }
    std::unique_ptr<PatternStore> store;
    ScriptedPlatform platform;
};

} // namespace

// With no legend kind and slot A, one box runs from (20, 218) to (185, 258), drawn with four
// lines. The nine fields print at x 25 from y 220 in steps of 4, so field 5 sits at 236 and field
// 9 at 252.
TEST_F(SheetsTest, LegendBlockForEachKindAndSlotChoice) {
    RecordingSurface one;
    PrintLegendBlock(one, *store, LegendKind::None, LegendSlots::A);
    EXPECT_EQ(Corners(one), (std::vector<std::pair<double, double>>{{20, 218}}));
    EXPECT_EQ(one.Calls("Line").size(), 4u);
    EXPECT_EQ(one.Calls("Line")[1].x2, 185);
    EXPECT_EQ(one.Calls("Line")[1].y2, 258);
    EXPECT_EQ(At(one, 25, 220), std::vector<std::string>{"Antena   : a1"});
    EXPECT_EQ(At(one, 25, 236), std::vector<std::string>{"Montagem : "}); // an empty field: label and one blank
    EXPECT_EQ(At(one, 25, 252), std::vector<std::string>{"Observ.  : a9"});
    EXPECT_EQ(one.Texts().size(), 9u);

    // FieldCounter 2 enables the client block at x 120: "Cliente :" with LegendFields[0] below it,
    // and "Data :" with LegendFields[3].
    store->FieldCounter = 2;
    store->LegendFields[0] = "ACME";
    store->LegendFields[3] = "13/12/2026";
    RecordingSurface client;
    PrintLegendBlock(client, *store, LegendKind::Client, LegendSlots::B);
    EXPECT_EQ(At(client, 25, 220), std::vector<std::string>{"Antena   : b1"});
    EXPECT_EQ(At(client, 120, 220), std::vector<std::string>{"Cliente :"});
    EXPECT_EQ(At(client, 120, 224), std::vector<std::string>{"ACME"});
    EXPECT_EQ(At(client, 120, 244), std::vector<std::string>{"Data :"});
    EXPECT_EQ(At(client, 120, 248), std::vector<std::string>{"13/12/2026"});
    RecordingSurface both;
    // With both slots, the x 120 column holds slot B's fields instead of the client block, giving
    // 18 texts.
    PrintLegendBlock(both, *store, LegendKind::Client, LegendSlots::Both);
    EXPECT_EQ(At(both, 120, 220), std::vector<std::string>{"b1"}); // the second column, no client block
    EXPECT_EQ(both.Texts().size(), 18u);
    // FieldCounter 0 drops the client block, leaving only the nine fields.
    store->FieldCounter = 0;
    RecordingSurface noFields;
    PrintLegendBlock(noFields, *store, LegendKind::Client, LegendSlots::A);
    EXPECT_EQ(noFields.Texts().size(), 9u);

    // The project kind adds a box at y 218 and pushes the identification box down to y 236. It
    // prints station, engineer, date and CREA labels, filling the station from LegendFields[4].
    store->FieldCounter = 1;
    store->LegendFields[4] = "Rádio X";
    RecordingSurface project;
    PrintLegendBlock(project, *store, LegendKind::Project, LegendSlots::A);
    EXPECT_EQ(Corners(project), (std::vector<std::pair<double, double>>{{20, 218}, {20, 236}}));
    EXPECT_EQ(At(project, 25, 238), std::vector<std::string>{"Antena   : a1"});
    EXPECT_EQ(At(project, 25, 220), std::vector<std::string>{"Estação     : Rádio X"});
    EXPECT_EQ(At(project, 25, 228), std::vector<std::string>{"Eng.Projeto : "});
    EXPECT_EQ(At(project, 145, 220), std::vector<std::string>{"Data : "});
    EXPECT_EQ(At(project, 145, 228), std::vector<std::string>{"CREA : "});
    // With no slots and FieldCounter 0, the two boxes are still drawn (eight lines) but no text is
    // printed.
    store->FieldCounter = 0;
    RecordingSurface emptyProject;
    PrintLegendBlock(emptyProject, *store, LegendKind::Project, LegendSlots::None);
    EXPECT_TRUE(emptyProject.Texts().empty());
    EXPECT_EQ(emptyProject.Calls("Line").size(), 8u);
}

// A key selects scale, slots, rectangular ("r"), magnified ("lupa") and offset ("os"). A key with
// 1dB or 3dB sets its own caption, while a bare "dB" takes the tag's. Plain views read NormSamples
// and "lupa" views read ViewSamples. Offset views read ViewSamples, except that slot B stays on
// NormSamples when both slots are shown.
TEST_F(SheetsTest, ViewKeyTable) {
    struct Case {
        const char* key;
        const char* tag;
        const char* caption;
        bool polar;
        const char* zoom;
        const SampleGrid* a;
        const SampleGrid* b;
    };
    const SampleGrid* norm = &store->NormSamples;
    const SampleGrid* view = &store->ViewSamples;
    const Case cases[] = {
        {"AbsA", "", "escala Absoluta", true, "notlupa", norm, norm},
        {"1dBAB", "3dB", "escala 1dB/div.", true, "notlupa", norm, norm},
        {"3dBBr", "1dB", "escala 3dB/div.", false, "notlupa", norm, norm},
        {"AbsABlupa", "", "escala Absoluta", false, "lupa", view, view},
        {"dBABlupa", "3dB", "escala 3dB/div.", false, "lupa", view, view},
        {"osAbsAB", "", "escala Absoluta", true, "notlupa", view, norm},
        {"osdBB", "1dB", "escala 1dB/div.", true, "notlupa", view, view},
        {"osrAbsA", "", "escala Absoluta", false, "notlupa", view, view},
        {"osrdBAB", "3dB", "escala 3dB/div.", false, "notlupa", view, norm},
    };
    for (const auto& c : cases) {
        auto v = LookupPrintView(c.key, c.tag, *store);
        ASSERT_TRUE(v.has_value()) << c.key;
        EXPECT_EQ(v->scaleCaption, c.caption) << c.key;
        EXPECT_EQ(v->polar, c.polar) << c.key;
        // range is checked only for rectangular views.
        if (!c.polar) {
            EXPECT_EQ(std::string(v->range == AngleRange::Magnified ? "lupa" : "notlupa"), c.zoom) << c.key;
        }
        EXPECT_EQ(v->samplesA, c.a) << c.key;
        EXPECT_EQ(v->samplesB, c.b) << c.key;
    }
    // "osrdBB" shows slot B alone.
    auto b = LookupPrintView("osrdBB", "1dB", *store);
    EXPECT_FALSE(b->showA);
    EXPECT_TRUE(b->showB);
    // Keys outside the table, such as an empty key, slot C, a bare "dBA", or an "r" after the
    // slots or after "lupa", return no view.
    for (const char* bad : {"", "AbsC", "dBA", "osdBABr", "AbsAlupar"})
        EXPECT_FALSE(LookupPrintView(bad, "1dB", *store)) << bad;
}

// Key "1dBA" prints its caption at (25, 208) and one text at (130, 278) with one PaintPicture. The
// sheet opens with PrintQuality, ends with EndDoc, and sets the platform busy and then clears it.
TEST_F(SheetsTest, DiagramSheetAndAKeyOutsideTheTable) {
    store->Selected = Selection::A;
    RecordingSurface sheet;
    EXPECT_TRUE(PrintDiagram(sheet, platform, *store, {"1dBA", "", 0, LegendKind::None}));
    EXPECT_EQ(At(sheet, 25, 208), std::vector<std::string>{"escala 1dB/div."});
    EXPECT_EQ(At(sheet, 130, 278).size(), 1u);
    EXPECT_EQ(sheet.Calls("PaintPicture").size(), 1u);
    EXPECT_EQ(sheet.Calls("PaintPicture")[0].x2, 70);
    EXPECT_EQ(sheet.calls.back().op, "EndDoc");
    EXPECT_EQ(sheet.calls.front().op, "PrintQuality");
    EXPECT_EQ(platform.busyCalls, (std::vector<bool>{true, false}));
    // The curve of 1s lies on the outer circle: the first point at (105, 40), width 5.
    auto curve = sheet.Calls("PSet");
    // The curve's points are the only PSets of width 5.
    auto first = std::find_if(curve.begin(), curve.end(), [](const DrawCall& c) { return c.width == 5; });
    ASSERT_NE(first, curve.end());
    EXPECT_NEAR(first->x1, 105, 1e-6);
    EXPECT_NEAR(first->y1, 40, 1e-6);

    // An empty key returns false, and the sheet is neither ended nor captioned.
    RecordingSurface abandoned;
    EXPECT_FALSE(PrintDiagram(abandoned, platform, *store, {"", "", 0, LegendKind::None}));
    EXPECT_TRUE(abandoned.Calls("EndDoc").empty());
    EXPECT_TRUE(At(abandoned, 25, 208).empty());
}

// The polar chart draws calls in a fixed order: 10 circles, 12 solid spokes, 60 dotted lines, then
// 360 curve segments of width 5. Index 12 + 60 + 89 is therefore the segment ending at sample 91
// (90°).
TEST_F(SheetsTest, PaperChartsGeometry) {
    for (int i = 1; i <= 361; ++i) store->NormSamples(0, i) = 0.3;
    store->NormSamples(0, 91) = 1.0;
    CurveSource a{true, &store->NormSamples, 0, 361};
    CurveSource none{false, &store->NormSamples, 1, 361};
    RecordingSurface polar;
    PrintPolarChart(polar, "1dB", a, none);
    EXPECT_EQ(polar.Calls("Circle").size(), 10u);
    std::size_t solid = 0, dotted = 0, curve = 0;
    for (const auto& c : polar.Calls("Line")) {
        if (c.width == 5) ++curve;
        else if (c.style == 2) ++dotted;
        else ++solid;
    }
    EXPECT_EQ(solid, 12u);
    EXPECT_EQ(dotted, 24u + 36u);
    EXPECT_EQ(curve, 360u);
    auto lines = polar.Calls("Line");
    auto at90 = lines[12 + 60 + 89]; // the segment that reaches sample 91
    // Level 1 at 90° sits on the outer circle 80 right of the centre (105, 120). 0.3 is about
    // -10.5 dB, below the 1dB chart's -10 dB range, so it falls at the centre.
    EXPECT_NEAR(at90.x2, 185, 1e-6); // 1 on the outer circle
    EXPECT_NEAR(at90.y2, 120, 1e-6);
    EXPECT_NEAR(lines[12 + 60 + 10].x2, 105, 1e-9); // 0.3, below -10 dB: the centre
    EXPECT_EQ(polar.Texts().size(), 36u + 11u);

    RecordingSurface rect;
    // The rectangular chart prints its angle labels first, 26 of them from " 75" at y 202 to
    // "-45", and then ten level labels from " .1" to " 1".
    PrintRectangularChart(rect, "Abs", AngleRange::Magnified, {90, 15, 45, 61}, a, none);
    auto texts = rect.Calls("Print");
    EXPECT_EQ(texts[0].text, " 75");
    EXPECT_EQ(texts[0].y1, 202);
    EXPECT_EQ(texts[1].text, " 15");
    EXPECT_EQ(texts[1].y1, 36);
    EXPECT_EQ(texts[24].text, " 135");
    EXPECT_EQ(texts[25].text, "-45");
    EXPECT_EQ(texts[26].text, " .1"); // level labels after the angle rows
    EXPECT_EQ(texts[35].text, " 1");
}

// Lines of the blank polar sheet are sorted by the distance of their end from the centre (105,
// 120): 12 solid spokes at 2, 24 dotted at 16 and 36 dotted at 24. The rectangular sheet has 41
// horizontal lines spanning x 25..185, and its verticals run from y 200 to 40: 13 solid and 60
// dotted.
TEST_F(SheetsTest, BlankSheetsCounts) {
    RecordingSurface polar;
    PrintBlankPolarSheet(polar, platform);
    EXPECT_EQ(polar.Calls("Circle").size(), 10u);
    std::size_t solid = 0, dotted16 = 0, dotted24 = 0;
    for (const auto& c : polar.Calls("Line")) {
        double inner = std::hypot(c.x2 - 105, c.y2 - 120);
        if (c.style == 0 && std::fabs(inner - 2) < 1e-9) ++solid;
        if (c.style == 2 && std::fabs(inner - 16) < 1e-9) ++dotted16;
        if (c.style == 2 && std::fabs(inner - 24) < 1e-9) ++dotted24;
    }
    EXPECT_EQ(solid, 12u);
    EXPECT_EQ(dotted16, 24u);
    EXPECT_EQ(dotted24, 36u);
    EXPECT_EQ(At(polar, 25, 208), std::vector<std::string>{"escala Absoluta"});
    EXPECT_EQ(polar.Texts().size(), 2u + 1u + 36u + 10u);
    EXPECT_EQ(polar.calls.back().op, "EndDoc");

    RecordingSurface rect;
    PrintBlankRectangularSheet(rect, platform);
    std::size_t horizontal = 0, verticalSolid = 0, verticalDotted = 0;
    for (const auto& c : rect.Calls("Line")) {
        if (c.x1 == 25 && c.x2 == 185) ++horizontal;
        if (c.y1 == 200 && c.y2 == 40) {
            if (c.style == 2) ++verticalDotted;
            else ++verticalSolid;
        }
    }
    EXPECT_EQ(horizontal, 11u + 30u);
    EXPECT_EQ(verticalSolid, 13u);
    EXPECT_EQ(verticalDotted, 24u + 36u);
    EXPECT_EQ(rect.Texts().size(), 2u + 1u + 13u + 10u);
}

// The e/emax table prints one row per two degrees, y rising by 4. Sample 3 (2°) shows 0.000, and
// the second column at x 145 ends with 358°. It leaves the zero in the store as it was.
TEST_F(SheetsTest, TablesAndTheDecibelFloor) {
    store->Selected = Selection::A;
    store->NormSamples(0, 2) = 0.5;
    store->NormSamples(0, 3) = 0.0;
    store->NormSamples(0, 359) = 0.25;
    RecordingSurface eemax;
    PrintTableEemax(eemax, platform, *store, {"AbsA", "", 0, LegendKind::None}, "a.hor", "b.ver");
    EXPECT_EQ(At(eemax, 25, 23), std::vector<std::string>{"graus   e/emax"});
    EXPECT_EQ(At(eemax, 25, 33), std::vector<std::string>{"000     1.000"});
    EXPECT_EQ(At(eemax, 25, 37), std::vector<std::string>{"002     0.000"});
    EXPECT_EQ(At(eemax, 145, 209), std::vector<std::string>{"358     0.250"});
    EXPECT_EQ(eemax.Texts().size(), 9u + 2u + 4u + 180u);
    EXPECT_EQ(store->NormSamples(0, 3).Number(), 0.0);

    // The dB table prints 20·log10 of each sample. It first raises a zero sample in the store to
    // kDecibelFloor, which prints -98.94, and leaves slot B alone; 0.5 gives -6.02.
    RecordingSurface db;
    PrintTableDb(db, platform, *store, {"AbsA", "", 0, LegendKind::None}, "a.hor", "b.ver");
    EXPECT_EQ(At(db, 65, 23), std::vector<std::string>{"graus     DB  "});
    EXPECT_EQ(At(db, 25, 33), std::vector<std::string>{"000     0.00"});
    EXPECT_EQ(At(db, 25, 37), std::vector<std::string>{"002     -98.94"});
    EXPECT_EQ(store->NormSamples(0, 3).Number(), kDecibelFloor); // raised in the store
    EXPECT_EQ(store->NormSamples(1, 3).Number(), 1.0);
    store->NormSamples(0, 3) = 0.5;
    RecordingSurface half;
    PrintTableDb(half, platform, *store, {"AbsA", "", 0, LegendKind::None}, "a.hor", "b.ver");
    EXPECT_EQ(At(half, 25, 33)[0], "000     0.00");
    EXPECT_EQ(At(half, 25, 37)[0].substr(8), "-6.02");

    // With samples (i - 1)/360 and angle 90, label 14 reads 90 - 14 = 76°, so 76/360 ≈ 0.211.
    // Label -45 reads 135°, which gives 0.375.
    for (int i = 1; i <= 361; ++i) store->NormSamples(0, i) = (i - 1) / 360.0;
    RecordingSurface depression;
    PrintTableEemax(depression, platform, *store, {"AbsAlupa", "", 90, LegendKind::None}, "a.ver", "b.ver");
    EXPECT_EQ(At(depression, 65, 23).size(), 1u);
    EXPECT_TRUE(At(depression, 25, 23).empty());
    EXPECT_EQ(At(depression, 65, 33)[0], "14      " + std::string("0.211"));
    EXPECT_EQ(At(depression, 65, 149)[0].substr(0, 3), "-15");
    EXPECT_EQ(At(depression, 105, 33)[0].substr(0, 3), "-16");
    EXPECT_EQ(At(depression, 105, 149)[0], "-45      0.375");
    RecordingSurface otherAngle;
    // Angle 120 gives the same number of texts, 195.
    PrintTableEemax(otherAngle, platform, *store, {"AbsAlupa", "", 120, LegendKind::None}, "a.ver", "b.ver");
    EXPECT_EQ(otherAngle.Texts().size(), 9u + 2u + 4u + 180u);
}

// With both slots selected, each table asks Yes/No, naming both files. The first answer, No,
// prints slot B from NormSamples as loaded (1.000), and the second, Yes, prints slot A from the
// turned ViewSamples (0.500).
TEST_F(SheetsTest, TableOfBothSlotsAsksWhichAndOffsetViewsUseTheTurnedSamples) {
    store->Selected = Selection::Both;
    platform.messageAnswers = {MessageAnswer::No, MessageAnswer::Yes};
    RecordingSurface b;
    PrintTableEemax(b, platform, *store, {"osAbsAB", "", 45, LegendKind::None}, "/p/a.hor", "/p/b.ver");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Imprime tabela  /p/a.hor (Sim) ou \r\n/p/b.ver (Não)");
    EXPECT_EQ(platform.messages[0].title, "Escolha DiagA ou DiagB");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(At(b, 25, 220), std::vector<std::string>{"Antena   : b1"});
    EXPECT_EQ(At(b, 25, 33), std::vector<std::string>{"000     1.000"}); // slot B of "osAbsAB": as loaded
    RecordingSurface a;
    PrintTableEemax(a, platform, *store, {"osAbsAB", "", 45, LegendKind::None}, "/p/a.hor", "/p/b.ver");
    EXPECT_EQ(At(a, 25, 33), std::vector<std::string>{"000     0.500"}); // slot A: turned
}
