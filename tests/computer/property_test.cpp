#include "computer/safety.h"
#include "computer/searches.h"
#include "computer/trial.h"

#include "board/placement.h"
#include "support/board_state.h"
#include "support/random_game.h"

#include <gtest/gtest.h>

namespace {

// Direction codes may change anywhere (the capture tests leave and clear
// them), so the grid is compared with every code taken as a dot at rest.
BoardState withCodesAtRest(BoardState state) {
    for (Cell& node : state.grid) {
        if (node.st > 0) {
            node.st = -1;
        }
    }
    return state;
}

// What a what-if function may not change: every node's colour, isL and go,
// st up to left-over codes, the dot list, the counters and the enclosures.
void expectUnchanged(const BoardState& before, const Board& board, const char* what) {
    const BoardState after = captureState(board);
    EXPECT_EQ(withCodesAtRest(before), withCodesAtRest(after))
        << what << '\n'
        << describeDifference(withCodesAtRest(before), withCodesAtRest(after));
}

TEST(WhatIfProperty, SearchesAndSafetyLeaveTheBoardAsFound) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Board board;
        initBoard(board);
        board.playerCount = 2 + static_cast<int32_t>(seed % 3);
        RandomGame game(seed);
        const int32_t dots = 20 + game.below(100);
        for (int32_t i = 0; i < dots; ++i) {
            game.placeRandomDot(board, 6 + game.below(6));
        }
        for (int32_t color = 1; color <= board.playerCount; ++color) {
            Cell out1{0, 0, 0, kNotFound};
            Cell out2 = out1;
            Cell out3 = out1;
            BoardState before = captureState(board);
            if (!findCaptureWith1(board, color, out1)) {
                EXPECT_EQ(out1.st, kNotFound);
            }
            expectUnchanged(before, board, "findCaptureWith1");
            before = captureState(board);
            findCaptureWith2(board, color, out1, out2);
            expectUnchanged(before, board, "findCaptureWith2");
            before = captureState(board);
            findCaptureWith3(board, color, out1, out2, out3);
            expectUnchanged(before, board, "findCaptureWith3");
            for (int k = 0; k < 5; ++k) {
                const int32_t x = 1 + game.below(36);
                const int32_t y = 1 + game.below(29);
                int32_t px = x;
                int32_t py = y;
                if (!snapAndCheck(board, px, py, 0)) {
                    continue;
                }
                before = captureState(board);
                isSafePlacement(board, color, x, y, color % board.playerCount + 1);
                expectUnchanged(before, board, "isSafePlacement");
            }
        }
        releaseBoard(board);
        if (HasFailure()) {
            FAIL() << "seed " << seed;
        }
    }
}

} // namespace
