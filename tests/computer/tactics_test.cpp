/*
 * Exercises three tactical helpers on small hand-made positions: cutting a window out of the
 * board, playing beside a dot held between two others, and answering a capture that needs two more
 * dots. A helper that finds a move places the dot itself and returns 1, so the tests read the move
 * from lastDot; on 0 the board must stay as it was. The colour to play is often 3, which tells the
 * new dot from those already placed.
 */
#include "computer/tactics.h"

#include "board/placement.h"
#include "support/board_state.h"
#include "support/picture.h"

#include <gtest/gtest.h>

namespace {

class TacticsTest : public ::testing::Test {
protected:
    TacticsTest() { initBoard(board); }
    ~TacticsTest() override { releaseBoard(board); }

    Board board;
};

TEST_F(TacticsTest, WindowFitsOnlyOnPlayableNodes) {
    Window window;
    struct Case {
        int32_t x, y, result;
    };
    // The corner of the window may run from column 1 to 33 and from row 1 to 26; 0 and one step
    // past either upper limit fail.
    for (const Case c : {Case{1, 1, 1}, Case{33, 26, 1}, Case{34, 26, 0}, Case{33, 27, 0},
                         Case{0, 5, 0}, Case{5, 0, 0}}) {
        EXPECT_EQ(readWindow(board, c.x, c.y, window), c.result) << c.x << ',' << c.y;
    }
    placePicture(board, 3, 4, {"x"});
    ASSERT_EQ(readWindow(board, 2, 2, window), 1);
    // The first index is the column offset and the second the row offset: (3, 4) seen from the
    // corner (2, 2) is [1][2].
    EXPECT_EQ(window[1][2], (Cell{3, 4, 1, -1, 0, 0}));
    EXPECT_EQ(window[3][3], (Cell{5, 5, 0, 0, 0, 0}));
}

TEST_F(TacticsTest, PatternPlaysTheFirstCandidateBesideTheHeldDot) {
    placeDot(board, 5, 4, 1);
    placeDot(board, 5, 6, 1);
    placeDot(board, 5, 5, 2);
    // Colour 1 holds, colour 2 is held, and the new dot gets colour 3; both (4, 5) and (6, 5) are
    // free.
    ASSERT_EQ(playPattern(board, 1, 2, 3), 1);
    EXPECT_EQ(lastDot(board).x, 4);
    EXPECT_EQ(lastDot(board).y, 5);
    EXPECT_EQ(lastDot(board).color, 3);
    // (4, 5) is taken now, so the other side is the only candidate left.
    undoLastDot(board);
    placeDot(board, 4, 5, 2);
    ASSERT_EQ(playPattern(board, 1, 2, 3), 1);
    EXPECT_EQ(lastDot(board).x, 6);
    EXPECT_EQ(lastDot(board).y, 5);
}

TEST_F(TacticsTest, PatternNeedsTheRightColoursAndAWindow) {
    placeDot(board, 5, 4, 1);
    placeDot(board, 5, 6, 1);
    placeDot(board, 5, 5, 2);
    const BoardState before = captureState(board);
    EXPECT_EQ(playPattern(board, 2, 1, 3), 0);
    // The centre in column 35 lies outside every window.
    placeDot(board, 35, 9, 1);
    placeDot(board, 35, 11, 1);
    placeDot(board, 35, 10, 2);
    const BoardState edge = captureState(board);
    EXPECT_EQ(playPattern(board, 2, 1, 3), 0);
    EXPECT_EQ(captureState(board), edge);
    (void)before;
}

TEST_F(TacticsTest, RowPatternWithAnOwnDotOppositeIsNoCandidate) {
    // Blue between reds in a row; below is free but above holds red.
    placePicture(board, 9, 9, {".x.", "xox", "..."});
    ASSERT_EQ(playPattern(board, 1, 2, 3), 0);
}

TEST_F(TacticsTest, ThreatWithoutAnAnswerLeavesTheBoard) {
    // Red needs (10, 11) and (11, 10) to enclose blue (10, 10); nothing of
    // the four steps applies to blue.
    placePicture(board, 9, 9, {".x.", "xo."});
    const BoardState before = captureState(board);
    const Cell a{10, 11, 1, -1, 0, 0};
    const Cell b{11, 10, 1, -1, 0, 0};
    EXPECT_EQ(answerThreat(board, 1, 2, 2, a, b), 0);
    EXPECT_EQ(captureState(board), before);
}

TEST_F(TacticsTest, ThreatNodeBetweenTwoDotsIsPlayedUnlessNotFound) {
    placePicture(board, 9, 9, {".x.", "xo.", "...", ".o."});
    Cell a{10, 11, 1, -1, 0, 0};
    const Cell b{11, 10, 1, -1, 0, 0};
    const int32_t dots = board.dotCount;
    // 666 says that a search found nothing, so (10, 11) must not be played although blue stands on
    // both sides, at (10, 10) and (10, 12).
    a.st = 666;
    EXPECT_EQ(answerThreat(board, 1, 2, 3, a, b), 0);
    a.st = -1;
    ASSERT_EQ(answerThreat(board, 1, 2, 3, a, b), 1);
    EXPECT_EQ(board.dotCount, dots + 1);
    EXPECT_EQ(lastDot(board).x, 10);
    EXPECT_EQ(lastDot(board).y, 11);
    EXPECT_EQ(lastDot(board).color, 3);
}

} // namespace
