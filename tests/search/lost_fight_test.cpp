#include "search/uct_search.h"

#include "board/placement.h"
#include "board/rules.h"

#include <gtest/gtest.h>

#include <string>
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

// A game under the standard rule, red first, to red's turn at dot 135: blue's
// newest dot, (23, 24), leaves one node, (22, 25), to close a net round
// fifteen of red's dots. The ladder reading finds that red's block still
// loses dots and gives it a low prior, so it comes last of 172 moves; the
// playouts find it by far the best.
constexpr std::string_view kNetAroundAWall =
    "uptovququrtqwpuowrtpvpusxqtrvrvsypxozqxnzsyrxsysytArzrBrzuyuyvxuxvwtwuxtvtwsuttsDpvuwvtuuuvvuv"
    "vwApzvzwAvCoAtztywxwyxwxxxwwvxwyAxBpzxvyAwuxtwuwAuBntvAmzlznymDnCmDmBlClBmBkAlDkzmAnttEltxEoty"
    "CjtzFntAFptBGmtCHntDGquyHpuzEquAEnuBImuCDruDAsBsJnvzBtCsEjCuCtDsIoDtCqvAFkxzHlxy";

struct FightCase {
    const char* name;
    CaptureRule rule;
    std::string_view moves;
    int32_t toMove;
    int32_t minX, maxX, minY, maxY; // where the answer lies
};

class Fight : public ::testing::TestWithParam<FightCase> {};

// Blue far behind in every playout still weighs the fight at hand: with the
// rewards taken from the raw score, every move scored about 0 and the priors'
// weights alone chose, a quiet dot anywhere. And a move the priors put last
// is opened once the playouts find it good: opened in prior order, the block
// of the net never came up. One seed's search may miss the answer, so the
// search must find it for most of a fixed set of seeds.
TEST_P(Fight, SearchAnswersTheThreatAtHand) {
    const FightCase& fight = GetParam();
    Board board;
    initBoard(board);
    setRule(board, fight.rule);
    for (size_t i = 0; i + 1 < fight.moves.size(); i += 2) {
        const int32_t x = letterValue(fight.moves[i]);
        const int32_t y = letterValue(fight.moves[i + 1]);
        ASSERT_TRUE(placeDot(board, x, y, colorToMove(board))) << i / 2;
        settleCaptures(board);
    }
    ASSERT_EQ(colorToMove(board), fight.toMove);
    PlayoutBoard root;
    root.load(takePosition(board));
    constexpr uint64_t kSeeds = 9;
    uint64_t found = 0;
    std::string missed;
    for (uint64_t seed = 0; seed < kSeeds; ++seed) {
        StrongLimits limits;
        limits.thinkMs = 0;
        limits.maxPlayouts = 6000;
        limits.threads = 1;
        limits.seed = seed;
        const std::atomic<bool> stop{false};
        UCTSearch search(root, 2, static_cast<int8_t>(fight.toMove), limits);
        const int32_t move = search.run(TimeControl(0, limits.maxPlayouts, stop));
        const int32_t x = root.xOf(move);
        const int32_t y = root.yOf(move);
        if (x >= fight.minX && x <= fight.maxX && y >= fight.minY && y <= fight.maxY) {
            ++found;
        } else {
            missed += " seed " + std::to_string(seed) + " played " + std::to_string(x) + "," +
                      std::to_string(y) + ";";
        }
    }
    EXPECT_GT(2 * found, kSeeds) << "missed:" << missed;
    releaseBoard(board);
}

INSTANTIATE_TEST_SUITE_P(
    Games, Fight,
    ::testing::Values(FightCase{"LostFight", CaptureRule::Orvane, kBehindInAFight, 2, 7, 9, 13, 15},
                      FightCase{"NetAroundAWall", CaptureRule::Standard, kNetAroundAWall, 1, 21, 23,
                                24, 26}),
    [](const ::testing::TestParamInfo<FightCase>& info) { return std::string(info.param.name); });

} // namespace
