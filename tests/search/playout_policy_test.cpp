#include "search/playout_policy.h"

#include "board/placement.h"
#include "board/rules.h"
#include "search/strong_computer.h"
#include "support/picture.h"

#include <gtest/gtest.h>

namespace {

// Blue's dot at (11, 11) has red on both sides once red's newest dot lands;
// below it red holds two more sides, above it none.
class LadderInPlayouts : public ::testing::TestWithParam<CaptureRule> {};

TEST_P(LadderInPlayouts, PressedDotRunsThroughTheSideRedHoldsLeast) {
    Board board;
    initBoard(board);
    board.rule = GetParam();
    placePicture(board, 10, 10, {"....", "xo..", "x.x."});
    ASSERT_EQ(placeDot(board, 12, 11, 1), 1);
    PlayoutBoard playout;
    playout.load(takePosition(board));
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Random random(seed);
        EXPECT_EQ(choosePlayoutMove(playout, 2, 2, random), playout.index(11, 10)) << seed;
    }
    releaseBoard(board);
}

// Red's dot at (11, 11) sits between two of blue's; red's newest dot runs on
// from it upwards, and blue blocks the node above.
TEST_P(LadderInPlayouts, ChaserBlocksTheRunnerAhead) {
    Board board;
    initBoard(board);
    board.rule = GetParam();
    placePicture(board, 10, 10, {"....", "oxo."});
    ASSERT_EQ(placeDot(board, 11, 10, 1), 1);
    PlayoutBoard playout;
    playout.load(takePosition(board));
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Random random(seed);
        EXPECT_EQ(choosePlayoutMove(playout, 2, 2, random), playout.index(11, 9)) << seed;
    }
    releaseBoard(board);
}

INSTANTIATE_TEST_SUITE_P(Rules, LadderInPlayouts,
                         ::testing::Values(CaptureRule::Orvane, CaptureRule::Standard));

} // namespace
