/*
 * Tests RecordingSurface, a drawing surface that logs each call as a DrawCall and tracks a current
 * point. The tests check which calls move that point, how Print places text and advances, and that
 * keeping only the calls since the last Cls replays the same as keeping all of them.
 */
#include <gtest/gtest.h>

#include "graphics/RecordingSurface.h"

using namespace zorodod;

// Line, LineTo and PSet move the current point to their end, while Circle leaves it alone. A call
// without a colour records black, and DrawWidth and DrawStyle apply to later calls. Cls puts the
// current point back at (0, 0).
TEST(DrawingSurface, CurrentPointRules) {
    RecordingSurface s;
    s.Line(1, 2, 3, 4);
    EXPECT_EQ(s.CurrentX(), 3);
    EXPECT_EQ(s.CurrentY(), 4);
    s.LineTo(5, 6, Rgb{255, 0, 0});
    s.PSet(7, 8, kWhite);
    EXPECT_EQ(s.CurrentX(), 7);
    s.Circle(50, 50, 10, kBlack); // a circle does not move the current point
    EXPECT_EQ(s.CurrentY(), 8);
    ASSERT_EQ(s.calls.size(), 4u);
    EXPECT_EQ(s.calls[1].x1, 3);
    EXPECT_EQ(s.calls[1].y1, 4);
    EXPECT_EQ(s.calls[1].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(s.calls[0].colour, kBlack); // no colour given: the ForeColor

    s.DrawWidth(5);
    s.DrawStyle(2);
    s.Line(0, 0, 1, 1);
    EXPECT_EQ(s.calls.back().width, 5);
    EXPECT_EQ(s.calls.back().style, 2);

    s.Cls();
    EXPECT_EQ(s.CurrentX(), 0);
    EXPECT_EQ(s.CurrentY(), 0);
}

TEST(DrawingSurface, PrintStaysBehindAnItemOrMovesToTheNextLine) {
    RecordingSurface s;
    s.CurrentX(10);
    s.CurrentY(20);
    s.Print(0.5, false);
    EXPECT_EQ(s.calls.back().text, " .5");
    EXPECT_EQ(s.calls.back().x1, 10);
    EXPECT_EQ(s.calls.back().y1, 20);
    EXPECT_GT(s.CurrentX(), 10);
    EXPECT_EQ(s.CurrentY(), 20);
    double afterItem = s.CurrentX();
    s.Print(-30);
    EXPECT_EQ(s.calls.back().text, "-30");
    EXPECT_EQ(s.calls.back().x1, afterItem);
    EXPECT_EQ(s.CurrentX(), 0);
    EXPECT_GT(s.CurrentY(), 20);
    s.Print("DATA :");
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{" .5", "-30", "DATA :"}));
}

// A surface that keeps only what was drawn since its last clear replays the same as one that keeps all.
TEST(RecordingSurface, KeepingOnlySinceTheLastClearReplaysTheSame) {
    RecordingSurface all, last;
    last.onlySinceLastClear = true;
    for (RecordingSurface* s : {&all, &last}) {
        s->Line(0, 0, 10, 10, kBlack);
        s->Cls();
        s->Circle(5, 5, 2, Rgb{0, 0, 255});
        s->CurrentX(1);
        s->CurrentY(2);
        s->Print("90");
    }
    // The Line drawn before the Cls is dropped, leaving Cls, Circle and Print, yet replaying must
    // give the same ops, texts and x positions.
    ASSERT_EQ(last.calls.size(), 3u);
    EXPECT_EQ(last.calls.front().op, "Cls");
    RecordingSurface fromAll, fromLast;
    all.ReplayOnto(fromAll);
    last.ReplayOnto(fromLast);
    ASSERT_EQ(fromAll.calls.size(), fromLast.calls.size());
    for (std::size_t i = 0; i < fromAll.calls.size(); ++i) {
        EXPECT_EQ(fromAll.calls[i].op, fromLast.calls[i].op);
        EXPECT_EQ(fromAll.calls[i].text, fromLast.calls[i].text);
        EXPECT_EQ(fromAll.calls[i].x1, fromLast.calls[i].x1);
    }
}
