/*
 * Checks the pieces PatternStore is built from. ValueCell reads empty, numeric and text contents.
 * Each grid throws IndexOutOfRange past its bounds. ClearSlot empties one slot's four sample grids
 * and its counters, while the other slot, the spare columns, NormSamples, IdentityFields and
 * NsmaLines keep their values.
 */
#include <gtest/gtest.h>
#include <memory>

#include "store/PatternStore.h"

using namespace zorodod;

TEST(ValueCell, ReadsEmptyNumberAndText) {
    EXPECT_EQ(ValueCell().Number(), 0.0);
    EXPECT_EQ(ValueCell().Text(), "");
    EXPECT_EQ(ValueCell(0.5).Text(), "0.5");
    // Text with leading blanks and a trailing unit reads as its leading number, 12.5. Text that
    // does not start with a number reads as 0.
    EXPECT_EQ(ValueCell("  12.5 dB").Number(), 12.5);
    EXPECT_EQ(ValueCell("criahorizontal").Number(), 0.0);
    // An empty string still makes a text cell, not an empty one.
    EXPECT_TRUE(ValueCell("").IsText());
}

TEST(Grid, AnIndexOutsideTheBoundsIsAnError) {
    auto store = std::make_unique<PatternStore>();
    // For PatternSamples, row 2, column 363 is the last valid cell, so rows run 0 to 2 and columns
    // 0 to 363. IdentityFields accepts row 3, so its bounds differ.
    EXPECT_NO_THROW(store->PatternSamples(2, 363));
    EXPECT_THROW(store->PatternSamples(0, 364), IndexOutOfRange);
    EXPECT_THROW(store->PatternSamples(3, 0), IndexOutOfRange);
    EXPECT_THROW(store->NsmaLines(0, 3611), IndexOutOfRange);
    EXPECT_NO_THROW(store->IdentityFields(3, 15));
}

TEST(ClearSlot, EmptiesOneSlotAndLeavesTheRest) {
    auto store = std::make_unique<PatternStore>();
    for (int row : {0, 1}) {
        for (int c = 0; c <= 363; ++c) {
            store->PatternSamples(row, c) = "x";
            store->StageSamples(row, c) = 1.0;
            store->RawAngles(row, c) = "10";
            store->RawValues(row, c) = ".5";
            store->NormSamples(row, c) = 0.25;
        }
        store->IdentityFields(row, 1) = "antena";
        store->NsmaLines(row, 1) = "header";
    }
    store->SlotALoaded = store->SlotBLoaded = true;
    store->SampleCountA = store->SampleCountB = 361;
    store->PointCountA = store->PointCountB = 5;

    ClearSlot(*store, kSlotA);

    EXPECT_FALSE(store->SlotALoaded);
    EXPECT_EQ(store->SampleCountA, 0);
    EXPECT_EQ(store->PointCountA, 0);
    // ClearSlot sets columns 0 through 361 of the four sample grids back to numeric zero, not to
    // empty cells.
    for (int c = 0; c <= 361; ++c) {
        for (const SampleGrid* grid :
             {&store->PatternSamples, &store->StageSamples, &store->RawAngles, &store->RawValues}) {
            ASSERT_TRUE((*grid)(0, c).IsNumber());
            ASSERT_EQ((*grid)(0, c).Number(), 0.0);
        }
    }
    // Columns 362 and 363 lie outside what ClearSlot clears, and so does NormSamples, so the
    // values set above remain.
    EXPECT_EQ(store->PatternSamples(0, 362).Text(), "x"); // spare columns stay
    EXPECT_EQ(store->NormSamples(0, 10).Number(), 0.25);
    EXPECT_EQ(store->IdentityFields(0, 1), "antena");
    EXPECT_EQ(store->NsmaLines(0, 1).Text(), "header");
    EXPECT_TRUE(store->SlotBLoaded);
    EXPECT_EQ(store->SampleCountB, 361);
    EXPECT_EQ(store->PatternSamples(1, 5).Text(), "x");
}
