/*
 * Covers the searches for one, two or three added dots of a colour that would complete a capture.
 * Each returns 1 and fills its output cells, or returns 0; 'x' in the pictures is colour 1 and 'o'
 * colour 2. Where several answers exist, the age of the dots can decide which is reported, so the
 * order in which the pictures are placed is part of a test. Two tests also compare the board
 * before and after, since trial dots must not stay.
 */
#include "computer/searches.h"

#include "board/placement.h"
#include "support/board_state.h"
#include "support/picture.h"

#include <gtest/gtest.h>

namespace {

class SearchesTest : public ::testing::Test {
protected:
    SearchesTest() { initBoard(board); }
    ~SearchesTest() override { releaseBoard(board); }

    Board board;
};

Cell restingDot(int32_t x, int32_t y, int32_t color) {
    return Cell{x, y, color, -1, 0, 0};
}

TEST_F(SearchesTest, EmptyListFindsNothing) {
    // 666 in st marks an output cell as unfilled; a search that finds nothing must leave the mark.
    Cell out1{0, 0, 0, 666};
    Cell out2 = out1;
    Cell out3 = out1;
    EXPECT_EQ(findCaptureWith1(board, 1, out1), 0);
    EXPECT_EQ(findCaptureWith2(board, 1, out1, out2), 0);
    EXPECT_EQ(findCaptureWith3(board, 1, out1, out2, out3), 0);
    EXPECT_EQ(out1.st, 666);
    EXPECT_EQ(out2.st, 666);
    EXPECT_EQ(out3.st, 666);
}

TEST_F(SearchesTest, SingleDotCaptureIsACopyOfTheStandingTrialNode) {
    placePicture(board, 9, 9, {".x.", "xox", "..."});
    const BoardState before = captureState(board);
    Cell out{0, 0, 0, 666};
    ASSERT_EQ(findCaptureWith1(board, 1, out), 1);
    EXPECT_EQ(out, restingDot(10, 11, 1));
    EXPECT_EQ(captureState(board), before);
    EXPECT_EQ(findCaptureWith1(board, 2, out), 0);
}

TEST_F(SearchesTest, SingleDotCaptureAroundTheOldestDotWins) {
    // The right diamond's dots are older, so its gap is reported although the
    // left gap comes first on the grid.
    placePicture(board, 20, 9, {".x.", "xox", "..."});
    placePicture(board, 9, 9, {".x.", "xox", "..."});
    Cell out{0, 0, 0, 666};
    ASSERT_EQ(findCaptureWith1(board, 1, out), 1);
    EXPECT_EQ(out.x, 21);
    EXPECT_EQ(out.y, 11);
}

TEST_F(SearchesTest, PairNeedsTwoDifferentDotsAndTripleOneDot) {
    placePicture(board, 10, 9, {"x", "o"});
    Cell out1{0, 0, 0, 666};
    Cell out2 = out1;
    Cell out3 = out1;
    // Blue (10, 10) has red on one of its four sides; three nodes are open, so two dots cannot
    // close the ring.
    EXPECT_EQ(findCaptureWith2(board, 1, out1, out2), 0);
    ASSERT_EQ(findCaptureWith3(board, 1, out1, out2, out3), 1);
    // The chain from (10, 9): t1 = (9, 10) comes first, then (10, 11), then (11, 10) captures.
    EXPECT_EQ(out1, restingDot(11, 10, 1));
    // The outputs run against the order of the trial: out1 is the dot that captures, out3 the
    // first one placed.
    EXPECT_EQ(out2, restingDot(10, 11, 1));
    EXPECT_EQ(out3, restingDot(9, 10, 1));
}

TEST_F(SearchesTest, PairIsNextToTheNewestDotThenAnOlderOne) {
    placePicture(board, 9, 9, {".x.", "xo."});
    const BoardState before = captureState(board);
    Cell out1{0, 0, 0, 666};
    Cell out2 = out1;
    Cell out3 = out1;
    ASSERT_EQ(findCaptureWith2(board, 1, out1, out2), 1);
    EXPECT_EQ(out1, restingDot(10, 11, 1)); // next to A = (9, 10), the newest
    EXPECT_EQ(out2, restingDot(11, 10, 1)); // next to B = (10, 9)
    EXPECT_EQ(out3.st, 666);
    EXPECT_EQ(captureState(board), before);
}

} // namespace
