/*
 * Plays single computer moves on small set positions and checks which node is taken and in whose
 * colour. The positions set a capture of one's own against one to be blocked, and the two ends of
 * a game, an empty and a full board, are covered as well.
 */
#include "computer/move_selection.h"

#include "board/placement.h"
#include "invariants.h"
#include "support/picture.h"

#include <gtest/gtest.h>

namespace {

class MoveSelectionTest : public ::testing::Test {
protected:
    MoveSelectionTest() { initBoard(board); }
    ~MoveSelectionTest() override { releaseBoard(board); }

    Board board;
};

TEST_F(MoveSelectionTest, FirstDotGoesToTheMiddle) {
    ASSERT_EQ(computerMove(board), 1);
    EXPECT_EQ(board.dotCount, 1);
    EXPECT_EQ(lastDot(board).x, 19);
    EXPECT_EQ(lastDot(board).y, 15);
    EXPECT_EQ(lastDot(board).color, 1);
}

TEST_F(MoveSelectionTest, OwnCaptureComesBeforeBlocking) {
    // Red to move can capture at (10, 11); blue could capture at (21, 11).
    placePicture(board, 9, 9, {".x.", "xox"});
    // Red holds (10, 9), (9, 10) and (11, 10) around blue's (10, 10), so (10, 11) closes that
    // ring; the same shape in blue lacks (21, 11).
    placePicture(board, 20, 9, {".o.", "oxo"});
    board.moveCount = 6;
    ASSERT_EQ(computerMove(board), 1);
    EXPECT_EQ(lastDot(board).x, 10);
    EXPECT_EQ(lastDot(board).y, 11);
    EXPECT_EQ(lastDot(board).color, 1);
}

TEST_F(MoveSelectionTest, OpponentsSingleDotCaptureIsTaken) {
    placePicture(board, 20, 9, {".o.", "oxo"});
    board.moveCount = 4; // red to move, blue moved last
    ASSERT_EQ(computerMove(board), 1);
    EXPECT_EQ(lastDot(board).x, 21);
    EXPECT_EQ(lastDot(board).y, 11);
    EXPECT_EQ(lastDot(board).color, 1);
}

TEST_F(MoveSelectionTest, FullBoardIsNoMove) {
    for (int32_t x = 1; x <= 36; ++x) {
        for (int32_t y = 1; y <= 29; ++y) {
            ASSERT_EQ(placeDot(board, x, y, (x + y) % 2 + 1), 1);
        }
    }
    const int32_t moves = board.moveCount;
    const int32_t dots = board.dotCount;
    EXPECT_EQ(computerMove(board), kNoMove);
    // The count drops by one although no dot is taken off, so dotCount and the invariants are
    // checked separately.
    EXPECT_EQ(board.moveCount, moves - 1);
    EXPECT_EQ(board.dotCount, dots);
    EXPECT_EQ(brokenInvariant(board), "");
}

} // namespace
