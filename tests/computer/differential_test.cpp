#include "computer/move_selection.h"
#include "computer/safety.h"
#include "computer/searches.h"
#include "computer/trial.h"

#include "board/capture.h"
#include "board/placement.h"
#include "reference/literal.h"
#include "support/board_state.h"
#include "support/random_game.h"

#include <gtest/gtest.h>

namespace {

// The same random game on two boards, one for each implementation.
struct Twin {
    Board fast;
    Board literal;

    Twin(uint32_t seed, int32_t players, int32_t dots) {
        initBoard(fast);
        initBoard(literal);
        fast.playerCount = players;
        literal.playerCount = players;
        RandomGame a(seed);
        RandomGame b(seed);
        for (int32_t i = 0; i < dots; ++i) {
            const int32_t spreadA = 4 + a.below(12);
            const int32_t spreadB = 4 + b.below(12);
            a.placeRandomDot(fast, spreadA);
            b.placeRandomDot(literal, spreadB);
        }
    }
    ~Twin() {
        releaseBoard(fast);
        releaseBoard(literal);
    }
    Twin(const Twin&) = delete;
    Twin& operator=(const Twin&) = delete;

    void expectSame(const char* what) const {
        const BoardState expected = captureState(literal);
        const BoardState actual = captureState(fast);
        EXPECT_EQ(expected, actual) << what << '\n' << describeDifference(expected, actual);
    }
};

TEST(Differential, WhatIfFunctionsMatchTheLiteralSteps) {
    for (uint32_t seed = 100; seed < 140 && !HasFailure(); ++seed) {
        const int32_t players = 1 + static_cast<int32_t>(seed % 4);
        Twin twin(seed, players, 30 + static_cast<int32_t>(seed % 9) * 15);
        RandomGame picks(seed);
        for (int32_t color = 1; color <= players; ++color) {
            Cell fast[3] = {{0, 0, 0, kNotFound}, {0, 0, 0, kNotFound}, {0, 0, 0, kNotFound}};
            Cell literal[3] = {fast[0], fast[1], fast[2]};
            EXPECT_EQ(findCaptureWith1(twin.fast, color, fast[0]),
                      reference::findCaptureWith1(twin.literal, color, literal[0]));
            EXPECT_EQ(fast[0], literal[0]);
            twin.expectSame("findCaptureWith1");
            EXPECT_EQ(findCaptureWith2(twin.fast, color, fast[0], fast[1]),
                      reference::findCaptureWith2(twin.literal, color, literal[0], literal[1]));
            EXPECT_EQ(fast[1], literal[1]);
            twin.expectSame("findCaptureWith2");
            EXPECT_EQ(findCaptureWith3(twin.fast, color, fast[0], fast[1], fast[2]),
                      reference::findCaptureWith3(twin.literal, color, literal[0], literal[1],
                                                  literal[2]));
            EXPECT_EQ(fast[2], literal[2]);
            twin.expectSame("findCaptureWith3");
            for (int k = 0; k < 12; ++k) {
                int32_t x = 1 + picks.below(36);
                int32_t y = 1 + picks.below(29);
                if (!snapAndCheck(twin.fast, x, y, 0)) {
                    continue;
                }
                const int32_t other = 1 + picks.below(4);
                EXPECT_EQ(isSafePlacement(twin.fast, color, x, y, other),
                          reference::isSafePlacement(twin.literal, color, x, y, other));
                twin.expectSame("isSafePlacement");
            }
        }
        if (HasFailure()) {
            ADD_FAILURE() << "seed " << seed;
        }
    }
}

// Whole games from random positions: every move, its result and the board
// after it (direction codes included) must be those of the literal steps.
TEST(Differential, ComputerMovesMatchTheLiteralSteps) {
    for (uint32_t seed = 1; seed <= 24 && !HasFailure(); ++seed) {
        const int32_t players = 1 + static_cast<int32_t>(seed % 4);
        Twin twin(seed, players, static_cast<int32_t>(seed % 6) * 15);
        for (int move = 0; move < 25 && !HasFailure(); ++move) {
            const int fast = computerMove(twin.fast);
            const int literal = reference::computerMove(twin.literal);
            ASSERT_EQ(fast, literal) << "seed " << seed << " move " << move;
            twin.expectSame("computerMove");
            if (twin.fast.dotCount > 0) {
                scanCaptures(twin.fast);
                scanCaptures(twin.literal);
            }
            if (fast == kNoMove) {
                break;
            }
        }
        if (HasFailure()) {
            ADD_FAILURE() << "seed " << seed;
        }
    }
}

} // namespace
