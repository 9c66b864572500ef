#include "computer/move_selection.h"
#include "computer/safety.h"
#include "computer/searches.h"
#include "computer/trial.h"

#include "board/capture.h"
#include "board/placement.h"
#include "reference/literal.h"
#include "support/board_state.h"
#include "support/picture.h"
#include "support/random_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

#ifdef ORVANE_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

using Records = std::array<Cell, 3>;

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

    // Undoes each dot that closed an outline: its node stays free with isL 1.
    void growWithFreeOutlineNodes(RandomGame& a, RandomGame& b, int32_t dots) {
        for (int32_t i = 0; i < dots; ++i) {
            a.placeRandomDot(fast, 4 + a.below(12));
            b.placeRandomDot(literal, 4 + b.below(12));
            const Cell last = lastDot(fast);
            if (fast.grid[last.x][last.y].isL == 1) {
                undoLastDot(fast);
                undoLastDot(literal);
            }
        }
    }

    void expectSame(const char* what) const {
        const BoardState expected = captureState(literal);
        const BoardState actual = captureState(fast);
        EXPECT_EQ(expected, actual) << what << '\n' << describeDifference(expected, actual);
    }

    // Each search runs on both boards with the records of its own board, and
    // must give the same result, the same records and the same board.
    int expectSamePairSearch(int32_t color, Records& found, Records& expected) {
        const int result = findCaptureWith2(fast, color, found[0], found[1]);
        EXPECT_EQ(result, reference::findCaptureWith2(literal, color, expected[0], expected[1]));
        EXPECT_EQ(found, expected);
        expectSame("findCaptureWith2");
        return result;
    }
    void expectSameTripleSearch(int32_t color, Records& found, Records& expected) {
        EXPECT_EQ(
            findCaptureWith3(fast, color, found[0], found[1], found[2]),
            reference::findCaptureWith3(literal, color, expected[0], expected[1], expected[2]));
        EXPECT_EQ(found, expected);
        expectSame("findCaptureWith3");
    }
};

const Records kNoRecords = {Cell{0, 0, 0, kNotFound}, Cell{0, 0, 0, kNotFound},
                            Cell{0, 0, 0, kNotFound}};

// Twenty seeds already hold every player count and every size.
TEST(Differential, WhatIfFunctionsMatchTheLiteralSteps) {
    const uint32_t seeds = kSanitized ? 20 : 40;
    for (uint32_t seed = 100; seed < 100 + seeds && !HasFailure(); ++seed) {
        const int32_t players = 1 + static_cast<int32_t>(seed % 4);
        Twin twin(seed, players, 30 + static_cast<int32_t>(seed % 9) * 15);
        RandomGame picks(seed);
        for (int32_t color = 1; color <= players; ++color) {
            Records fast = kNoRecords;
            Records literal = kNoRecords;
            EXPECT_EQ(findCaptureWith1(twin.fast, color, fast[0]),
                      reference::findCaptureWith1(twin.literal, color, literal[0]));
            EXPECT_EQ(fast, literal);
            twin.expectSame("findCaptureWith1");
            twin.expectSamePairSearch(color, fast, literal);
            twin.expectSameTripleSearch(color, fast, literal);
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

bool holdsCodes(const Board& board) {
    return std::any_of(board.grid.cells().begin(), board.grid.cells().end(),
                       [](const Cell& node) { return node.st > 0; });
}

bool holdsFreeOutlineNode(const Board& board) {
    return std::any_of(board.grid.cells().begin(), board.grid.cells().end(),
                       [](const Cell& node) { return node.color == 0 && node.isL == 1; });
}

// Safety tests around the newest dots until one leaves direction codes.
void leaveCodes(Twin& twin, int32_t color) {
    for (int32_t d = twin.fast.dotCount - 1; d >= 0 && !holdsCodes(twin.fast); --d) {
        const Cell dot = twin.fast.dots[d];
        for (int32_t x = dot.x - 1; x <= dot.x + 1; ++x) {
            for (int32_t y = dot.y - 1; y <= dot.y + 1; ++y) {
                int32_t px = x;
                int32_t py = y;
                if (snapAndCheck(twin.fast, px, py, 0)) {
                    EXPECT_EQ(isSafePlacement(twin.fast, color, x, y, color),
                              reference::isSafePlacement(twin.literal, color, x, y, color));
                }
            }
        }
    }
}

// Crowded boards where the searches skip or share capture tests: captures
// and outlines, free nodes that kept isL, left-over codes at the start, and
// one player, where no dot of another colour exists.
TEST(Differential, SearchesMatchOnCrowdedBoards) {
    struct Case {
        uint32_t seed;
        int32_t players;
        int32_t dots;
        bool codes;
        bool sanitized; // also run under the sanitizers
    };
    const Case cases[] = {
        {301, 1, 150, false, false}, {302, 1, 230, true, true},   {303, 2, 160, false, false},
        {304, 2, 240, true, false},  {305, 3, 200, true, true},   {306, 4, 220, false, true},
        {307, 2, 120, true, false},  {308, 3, 260, false, false}, {309, 2, 280, true, true}};
    int startsWithCodes = 0;
    int freeOutlines = 0;
    int pairs = 0;
    for (const Case& c : cases) {
        if (kSanitized && !c.sanitized) {
            continue;
        }
        Twin twin(c.seed, c.players, 0);
        RandomGame a(c.seed);
        RandomGame b(c.seed);
        twin.growWithFreeOutlineNodes(a, b, c.dots);
        freeOutlines += holdsFreeOutlineNode(twin.fast);
        for (int32_t color = 1; color <= c.players && !HasFailure(); ++color) {
            if (c.codes) {
                leaveCodes(twin, color);
                twin.expectSame("leaveCodes");
            }
            startsWithCodes += holdsCodes(twin.fast);
            Records fast = kNoRecords;
            Records literal = kNoRecords;
            pairs += twin.expectSamePairSearch(color, fast, literal);
            twin.expectSameTripleSearch(color, fast, literal);
        }
        if (HasFailure()) {
            FAIL() << "seed " << c.seed;
        }
    }
    EXPECT_GT(startsWithCodes, 0);
    EXPECT_GT(freeOutlines, 0);
    EXPECT_GT(pairs, 0);
}

// The three-dot search with left-over codes at its start: a first trial dot
// met again next to a later dot A must not be skipped when its first visit
// began with codes standing.
TEST(Differential, TripleSearchMatchesWithCodesAtTheStart) {
    int startsWithCodes = 0;
    for (uint32_t seed = 401; seed < (kSanitized ? 405U : 425U) && !HasFailure(); ++seed) {
        const int32_t players = 2 + static_cast<int32_t>(seed % 2);
        Twin twin(seed, players, 0);
        RandomGame a(seed);
        RandomGame b(seed);
        twin.growWithFreeOutlineNodes(a, b, 60 + static_cast<int32_t>(seed % 5) * 30);
        for (int32_t color = 1; color <= players && !HasFailure(); ++color) {
            leaveCodes(twin, color);
            startsWithCodes += holdsCodes(twin.fast);
            Records fast = kNoRecords;
            Records literal = kNoRecords;
            twin.expectSameTripleSearch(color, fast, literal);
        }
        if (HasFailure()) {
            ADD_FAILURE() << "seed " << seed;
        }
    }
    EXPECT_GT(startsWithCodes, 0);
}

// A ring of red (1) with a notch that opens to the right, closed by a red dot
// on (0, 7); in the notch a blue dot inside a red diamond open on the left.
// The first trial dot closes the diamond, the second the ring, which is not
// the diamond's chain: alone it captures nothing, yet with the diamond closed
// its loop holds the shut-in blue dot in its columns.
void placeRingAndDiamond(Board& board) {
    initBoard(board);
    board.playerCount = 2;
    const std::string_view top = ".xxxxxxxxxxxxxxxx.";
    const std::string_view side = ".x..............x.";
    const std::string_view arm = ".x......xxxxxxxxx.";
    const std::string_view notch = ".x......x.........";
    placePicture(board, 3, 3,
                 {top, side, side, arm, notch, notch, notch, "........x.........", notch, notch,
                  notch, arm, side, side, top});
    placePicture(board, 13, 9, {".x.", ".ox", ".x."});
}

TEST(Differential, PairSearchMatchesWhenTheFirstDotShutsInADot) {
    Board fast;
    Board literal;
    placeRingAndDiamond(fast);
    placeRingAndDiamond(literal);
    Cell found[2] = {{0, 0, 0, kNotFound}, {0, 0, 0, kNotFound}};
    Cell expected[2] = {found[0], found[1]};
    ASSERT_EQ(reference::findCaptureWith2(literal, 1, expected[0], expected[1]), 1);
    EXPECT_EQ(findCaptureWith2(fast, 1, found[0], found[1]), 1);
    EXPECT_EQ(std::make_pair(expected[0].x, expected[0].y), std::make_pair(13, 10));
    EXPECT_EQ(std::make_pair(expected[1].x, expected[1].y), std::make_pair(3, 10));
    EXPECT_EQ(found[0], expected[0]);
    EXPECT_EQ(found[1], expected[1]);
    const BoardState want = captureState(literal);
    const BoardState got = captureState(fast);
    EXPECT_EQ(want, got) << describeDifference(want, got);
    releaseBoard(fast);
    releaseBoard(literal);
}

// Whole games from random positions: every move, its result and the board
// after it (direction codes included) must be those of the literal steps.
// Seeds 13 to 24 repeat the player counts and sizes of seeds 1 to 12.
TEST(Differential, ComputerMovesMatchTheLiteralSteps) {
    const uint32_t seeds = kSanitized ? 12 : 24;
    for (uint32_t seed = 1; seed <= seeds && !HasFailure(); ++seed) {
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
