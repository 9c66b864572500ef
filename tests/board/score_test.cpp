#include "board/placement.h"
#include "board/score.h"

#include <gtest/gtest.h>

namespace {

struct ScoreCase {
    int32_t players;
    int lostRed;
    int lostBlue;
    const char* text;
};

class ScoreTest : public testing::TestWithParam<ScoreCase> {};

// Places the dots and captures the first ones of each colour by hand.
void setUpCaptures(Board& board, int lostRed, int lostBlue) {
    for (int32_t i = 0; i < 6; ++i) {
        ASSERT_EQ(placeDot(board, 2 + i, 2, 1), 1);
        ASSERT_EQ(placeDot(board, 2 + i, 4, 2), 1);
        ASSERT_EQ(placeDot(board, 2 + i, 6, 3), 1);
    }
    for (int32_t i = 0; i < lostRed; ++i) {
        board.grid[2 + i][2].color = -1;
    }
    for (int32_t i = 0; i < lostBlue; ++i) {
        board.grid[2 + i][4].color = -2;
    }
    board.grid[2][6].color = -3;
}

TEST_P(ScoreTest, TextFollowsTheCapturedRedAndBlueDots) {
    const ScoreCase& c = GetParam();
    Board board;
    initBoard(board);
    board.playerCount = c.players;
    setUpCaptures(board, c.lostRed, c.lostBlue);
    EXPECT_EQ(scoreLine(board), c.text);
    releaseBoard(board);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreTest,
                         testing::Values(ScoreCase{2, 0, 0, "ничья пока :)"},
                                         ScoreCase{2, 3, 5, " 5 : 3  красные ведут"},
                                         ScoreCase{2, 5, 3, " 3 : 5  синие ведут"},
                                         ScoreCase{2, 4, 4, "боевая ничья!"},
                                         ScoreCase{1, 0, 1, " 1 : 0  красные ведут"},
                                         ScoreCase{3, 2, 0, "не умею такое считать..."},
                                         ScoreCase{4, 0, 0, "не умею такое считать..."}));

TEST(Score, EmptyBoardIsADrawSoFar) {
    Board board;
    initBoard(board);
    EXPECT_EQ(scoreLine(board), "ничья пока :)");
    releaseBoard(board);
}

} // namespace
