/*
 * Plays long games with the computer's own moves and checks the board after each of them.
 * checkedMove makes one move, compares the board with a snapshot and then settles captures; the
 * games differ in who else places dots: nobody, or a random player. The last test reduces a fixed
 * game to one number. A fatal assertion only leaves checkedMove, so the loops must ask for
 * HasFatalFailure themselves.
 */
#include "computer/move_selection.h"

#include "board/capture.h"
#include "board/placement.h"
#include "invariants.h"
#include "support/board_state.h"
#include "support/random_game.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct GameRecord {
    // How often each return code of computerMove came up.
    std::map<int, int> results;
    int moves = 0;
};

// One computer move checked as the window would run it: exactly one new dot
// of the colour to move at the end of the list, or none, then settled.
void checkedMove(Board& board, GameRecord& record, int& result) {
    const BoardState before = captureState(board);
    // Read before the move, because the colour to move may change once a dot is placed.
    const int32_t own = colorToMove(board);
    result = computerMove(board);
    ++record.results[result];
    ++record.moves;
    const std::string broken = brokenInvariant(board);
    ASSERT_EQ(broken, "") << "after move " << record.moves;
    if (board.dotCount == before.dotCount + 1) {
        ASSERT_EQ(board.moveCount, before.moveCount + 1);
        ASSERT_EQ(lastDot(board).color, own);
        // The older dots must stand unchanged at the front of the list; the scan for captures runs
        // only after this comparison.
        ASSERT_TRUE(std::equal(before.dots.begin(), before.dots.end(), board.dots.begin()));
        scanCaptures(board);
    } else {
        ASSERT_EQ(board.dotCount, before.dotCount);
        // With no dot placed, kNoMove takes one off moveCount; with another result the count
        // stays.
        ASSERT_EQ(board.moveCount, before.moveCount - (result == kNoMove ? 1 : 0));
    }
}

// Computer-only play until a move places no dot.
GameRecord playToTheEnd(Board& board) {
    GameRecord record;
    for (;;) {
        const int32_t dots = board.dotCount;
        int result = 0;
        checkedMove(board, record, result);
        if (::testing::Test::HasFatalFailure() || board.dotCount == dots) {
            return record;
        }
    }
}

class SelfPlayTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(SelfPlayTest, ComputerOnlyGameRunsToTheEnd) {
    Board board;
    initBoard(board);
    board.playerCount = GetParam();
    const GameRecord record = playToTheEnd(board);
    EXPECT_GT(board.dotCount, 600);
    std::string results;
    for (const auto& [code, count] : record.results) {
        results += ' ' + std::to_string(code) + ':' + std::to_string(count);
    }
    RecordProperty("results", results);
    releaseBoard(board);
}

INSTANTIATE_TEST_SUITE_P(Players, SelfPlayTest, ::testing::Values(1, 2, 3, 4));

TEST(SelfPlay, MixedGamesKeepTheInvariants) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Board board;
        initBoard(board);
        // Seeds 1 to 6 give 3, 4, 2, 3, 4 and 2 players.
        board.playerCount = 2 + static_cast<int32_t>(seed % 3);
        RandomGame game(seed);
        GameRecord record;
        for (int i = 0; i < 120 && !HasFatalFailure(); ++i) {
            if (game.below(2) == 0) {
                game.placeRandomDot(board, 4 + game.below(10));
            } else {
                int result = 0;
                checkedMove(board, record, result);
            }
        }
        releaseBoard(board);
    }
}

// Any change to a move of the computer shows here.
TEST(SelfPlay, DeterminismSignature) {
    Board board;
    initBoard(board);
    board.playerCount = 2;
    RandomGame game(2024);
    GameRecord record;
    for (int i = 0; i < 300 && !HasFatalFailure(); ++i) {
        // Turns 0, 5, 10 and so on are random, 60 of the 300; the computer makes the other 240.
        if (i % 5 == 0) {
            game.placeRandomDot(board, 8);
        } else {
            int result = 0;
            checkedMove(board, record, result);
        }
    }
    EXPECT_EQ(fingerprint(describeBoard(board)), 15398524687115416176u) << describeBoard(board);
    releaseBoard(board);
}

} // namespace
