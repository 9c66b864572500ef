#include "board/capture.h"
#include "board/placement.h"

#include "support/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

int countCodes(const Board& board) {
    int codes = 0;
    for (const Cell& cell : board.grid.cells()) {
        codes += cell.st > 0;
    }
    return codes;
}

void expectListMatchesGrid(const Board& board) {
    int32_t dotsOnGrid = 0;
    for (const Cell& cell : board.grid.cells()) {
        dotsOnGrid += cell.color != 0;
    }
    ASSERT_EQ(dotsOnGrid, board.dotCount);
    for (int32_t i = 0; i < board.dotCount; ++i) {
        const Cell& dot = board.dots[i];
        const int32_t color = board.grid[dot.x][dot.y].color;
        ASSERT_TRUE(color == dot.color || color == -dot.color) << i;
    }
}

// Random games with what-if tests between the moves: a failing test leaves no
// code and no fill mark anywhere, the dot list always matches the grid, and
// every enclosure is a closed outline of its colour's nodes.
TEST(RandomGame, CleanUpsAndInvariantsHold) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Board board;
        initBoard(board);
        board.playerCount = 2 + seed % 3;
        std::mt19937 random(seed);
        std::uniform_int_distribution<int32_t> column(1, board.width - 2);
        std::uniform_int_distribution<int32_t> row(1, board.height - 2);
        for (int move = 0; move < 900; ++move) {
            const int32_t x = column(random);
            const int32_t y = row(random);
            if (random() % 10 == 0) {
                removeDot(board, x, y);
            } else if (placeDot(board, x, y, colorToMove(board))) {
                scanCaptures(board);
            }
            const Cell& probe = board.dots[random() % std::max(board.dotCount, 1)];
            if (board.dotCount > 0 && board.grid[probe.x][probe.y].color > 0 &&
                tryCapture(board, probe.x, probe.y, 0) == 0) {
                ASSERT_EQ(countCodes(board), 0) << "seed " << seed << " move " << move;
            }
            ASSERT_EQ(countFillMarks(board), 0);
        }
        expectListMatchesGrid(board);
        for (int32_t i = 0; i < board.enclosureCount; ++i) {
            const Enclosure& enclosure = board.enclosures[i];
            ASSERT_GE(enclosure.length, 4);
            ASSERT_EQ(enclosure.path.front(), enclosure.path.back());
            for (int32_t k = 0; k < enclosure.length; ++k) {
                const Cell& a = enclosure.path[k];
                const Cell& b = enclosure.path[k + 1];
                ASSERT_LE(std::abs(a.x - b.x), 1);
                ASSERT_LE(std::abs(a.y - b.y), 1);
            }
        }
        releaseBoard(board);
    }
}

} // namespace
