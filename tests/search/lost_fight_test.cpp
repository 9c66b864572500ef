#include "search/uct_search.h"

#include "board/placement.h"
#include "board/rules.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// A game of 175 dots on the game's own field, red first, each dot two
// letters (grid x, then y; a = 0). Blue is to move; twelve of its dots are
// lost whatever it does (red took them in the game), and red's newest dot,
// (10, 13), starts a fight beside blue's dots at (8, 14).
constexpr std::string_view kBehindInAFight =
    "pmsnwpssqlwmwrrmvtstxqpnvqroxsqpusqmwtplomqkrlskolpkslrktlpqupopypnoyrmnxooknlnkmlnmvonqvrrrzr"
    "qsytptzoosAprqtrmpAqntynmswnlrsqlounkqxmwlAskszmlmtoquuqpvnjowxunvAnltojkuxlmwmilxwkmkllkllklj"
    "kkjkkjkijjijjivlumjhiihiihighhghhghfggfggfgeffeffefdeedeedecddcddckwuknrvjlvheifgdfcegfhlidfik"
    "jlhjdikhehjfjgiekgkflglfmgngcgmfgiogdhmjmhhlnhohnikmjmmmlnjnimgmnnkn";

int32_t letterValue(char letter) {
    return letter >= 'a' ? letter - 'a' : letter - 'A' + 26;
}

// Blue far behind in every playout still weighs the fight at hand: with the
// rewards taken from the raw score, every move scored about 0 and the priors'
// weights alone chose, a quiet dot anywhere.
TEST(LostFight, SearchStillAnswersTheThreatAtHand) {
    Board board;
    initBoard(board);
    for (size_t i = 0; i + 1 < kBehindInAFight.size(); i += 2) {
        const int32_t x = letterValue(kBehindInAFight[i]);
        const int32_t y = letterValue(kBehindInAFight[i + 1]);
        ASSERT_TRUE(placeDot(board, x, y, colorToMove(board))) << i / 2;
        settleCaptures(board);
    }
    ASSERT_EQ(colorToMove(board), 2);
    PlayoutBoard root;
    root.load(takePosition(board));
    StrongLimits limits;
    limits.thinkMs = 0;
    limits.maxPlayouts = 3000;
    limits.threads = 1;
    const std::atomic<bool> stop{false};
    UCTSearch search(root, 2, 2, limits);
    const int32_t move = search.run(TimeControl(0, limits.maxPlayouts, stop));
    const int32_t x = root.xOf(move);
    const int32_t y = root.yOf(move);
    EXPECT_TRUE(x >= 7 && x <= 9 && y >= 13 && y <= 15) << "played " << x << "," << y;
    releaseBoard(board);
}

} // namespace
