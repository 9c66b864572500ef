/*
 * Checks the verdict on a trial placement: 1 when a dot of the given colour may go on the node, 0
 * when it closes a capture there, is captured at once or can be enclosed by one further dot. Each
 * test draws a small picture on a fresh board, and three of the four compare the board before and
 * after, since the call must leave no trace.
 */
#include "computer/safety.h"

#include "support/board_state.h"
#include "support/picture.h"

#include <gtest/gtest.h>

namespace {

class SafetyTest : public ::testing::Test {
protected:
    SafetyTest() { initBoard(board); }
    ~SafetyTest() override { releaseBoard(board); }

    Board board;
};

TEST_F(SafetyTest, OpenNodeIsSafe) {
    placePicture(board, 9, 9, {"x.", ".o"});
    const BoardState before = captureState(board);
    EXPECT_EQ(isSafePlacement(board, 1, 20, 20, 2), 1);
    EXPECT_EQ(captureState(board), before);
}

TEST_F(SafetyTest, NodeWhereTheOwnDotClosesACaptureIsNotSafe) {
    placePicture(board, 9, 9, {".x.", "xox", "..."});
    const BoardState before = captureState(board);
    EXPECT_EQ(isSafePlacement(board, 1, 10, 11, 2), 0);
    EXPECT_EQ(captureState(board), before);
}

TEST_F(SafetyTest, NodeThatOneOtherDotCanEncloseIsNotSafe) {
    placePicture(board, 9, 9, {".o.", "o.o", "..."});
    const BoardState before = captureState(board);
    EXPECT_EQ(isSafePlacement(board, 1, 10, 10, 2), 0);
    EXPECT_EQ(captureState(board), before);
    // The three arms are colour 2, so one further dot of colour 3 at (10, 11) closes nothing.
    EXPECT_EQ(isSafePlacement(board, 1, 10, 10, 3), 1);
}

TEST_F(SafetyTest, NodeInsideAReadyEnclosureIsNotSafe) {
    // Step 2: with the red trial dot inside, the blue ring captures at once.
    placePicture(board, 9, 9, {".o.", "o.o", ".o."});
    EXPECT_EQ(isSafePlacement(board, 1, 10, 10, 3), 0);
}

} // namespace
