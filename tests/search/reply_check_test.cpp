#include "search/reply_check.h"

#include "board/placement.h"
#include "board/rules.h"
#include "search/strong_computer.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

struct ReplyCase {
    const char* name;
    CaptureRule rule;
    std::vector<std::string_view> picture; // top-left at (10, 10); red to move
    std::vector<double> gains;             // of a dot at (12, 11) and one far off at (30, 5)
};

// The picture's dots, each settled as it goes on: 'x' red, 'o' blue.
void placeSettled(Board& board, const std::vector<std::string_view>& picture) {
    for (size_t row = 0; row < picture.size(); ++row) {
        for (size_t column = 0; column < picture[row].size(); ++column) {
            const char dot = picture[row][column];
            if (dot == 'x' || dot == 'o') {
                placeDot(board, 10 + static_cast<int32_t>(column), 10 + static_cast<int32_t>(row),
                         dot == 'x' ? 1 : 2);
                settleCaptures(board);
            }
        }
    }
}

class ReplyGains : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyGains, WeighsTheDotAgainstTheBestReply) {
    const ReplyCase& test = GetParam();
    Board board;
    initBoard(board);
    setRule(board, test.rule);
    placeSettled(board, test.picture);
    board.moveCount = 0;
    PlayoutBoard root;
    root.load(takePosition(board));
    const std::atomic<bool> stop{false};
    const std::vector<std::optional<double>> gains =
        replyGains(root, {root.index(12, 11), root.index(30, 5)}, 1, 2, TimeControl(0, 0, stop));
    ASSERT_EQ(gains.size(), 2u);
    for (size_t i = 0; i < gains.size(); ++i) {
        ASSERT_TRUE(gains[i].has_value());
        EXPECT_EQ(*gains[i], test.gains[i]) << "candidate " << i;
    }
    releaseBoard(board);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ReplyGains,
    ::testing::Values(
        // Red closes the diamond round the blue dot; far off it takes nothing.
        ReplyCase{"Takes", CaptureRule::Standard, {".x.", "xo.", ".x."}, {1, 0}},
        ReplyCase{"TakesUnderTheOwnRule", CaptureRule::Orvane, {".x.", "xo.", ".x."}, {1, 0}},
        // Blue closes round the red dot unless red takes the node first.
        ReplyCase{"LeavesACapture", CaptureRule::Standard, {".o.", "ox.", ".o."}, {0, -1}},
        // Blue's empty base: a red dot in it is lost at once, and far off red
        // loses nothing.
        ReplyCase{"EntersABase", CaptureRule::Standard, {"..o.", ".o.o", "..o."}, {-1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplyGainsTime, NothingOnceTimeIsUp) {
    Board board;
    initBoard(board);
    setRule(board, CaptureRule::Standard);
    placeSettled(board, {".x.", "xo."});
    PlayoutBoard root;
    root.load(takePosition(board));
    const std::atomic<bool> stop{true};
    const auto gains = replyGains(root, {root.index(12, 11)}, 1, 2, TimeControl(0, 0, stop));
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_FALSE(gains[0].has_value());
    releaseBoard(board);
}

} // namespace
