#include "search/uct_search.h"

#include "support/random_game.h"

#include <gtest/gtest.h>

namespace {

StrongLimits budget(size_t treeBytes = size_t{64} << 20) {
    StrongLimits limits;
    limits.thinkMs = 0;
    limits.threads = 1;
    limits.seed = 3;
    limits.maxTreeBytes = treeBytes;
    return limits;
}

class TreeReuse : public ::testing::Test {
protected:
    void SetUp() override {
        Board board;
        initBoard(board);
        RandomGame random(29);
        for (int i = 0; i < 50; ++i) {
            random.placeRandomDot(board, 6);
        }
        position_ = takePosition(board);
        releaseBoard(board);
        root_.load(position_);
    }

    // The root after the dots of moves, each of the colour whose turn it is.
    PlayoutBoard after(const std::vector<int32_t>& moves) const {
        PlayoutBoard board = root_;
        int8_t color = toMove();
        for (const int32_t move : moves) {
            board.play(move, color);
            color = static_cast<int8_t>(color % 2 + 1);
        }
        return board;
    }

    int8_t toMove() const { return static_cast<int8_t>(position_.toMove); }
    int8_t other() const { return static_cast<int8_t>(position_.toMove % 2 + 1); }

    StrongPosition position_;
    PlayoutBoard root_;
    const std::atomic<bool> stop_{false};
};

// The subtree of the played dots carries its playouts into the next search,
// one dot or two deep, and the searches go on from there.
TEST_F(TreeReuse, TakesOverTheSubtreeOfThePlayedDots) {
    UCTSearch first(root_, 2, toMove(), budget());
    const int32_t move = first.run(TimeControl(0, 1500, stop_));
    ASSERT_GE(move, 0);

    const PlayoutBoard afterOne = after({move});
    UCTSearch second(afterOne, 2, other(), budget(), &first, {move});
    EXPECT_GT(second.keptVisits(), 20);
    const int32_t reply = second.rankedMoves(1).front();

    const PlayoutBoard afterTwo = after({move, reply});
    UCTSearch third(afterTwo, 2, toMove(), budget(), &first, {move, reply});
    EXPECT_GT(third.keptVisits(), 0);
    EXPECT_LT(third.keptVisits(), second.keptVisits());
    const int32_t next = third.run(TimeControl(0, 500, stop_));
    EXPECT_TRUE(afterTwo.canTakeDot(next));
}

// A dot the tree never looked at, or no dot at all, starts a fresh tree.
TEST_F(TreeReuse, StartsAfreshOffTheTree) {
    UCTSearch first(root_, 2, toMove(), budget());
    first.run(TimeControl(0, 1000, stop_));
    int32_t unseen = -1;
    for (int32_t i = root_.freeCount() - 1; i >= 0 && unseen < 0; --i) {
        const std::vector<int32_t> ranked = first.rankedMoves(root_.freeCount());
        if (std::find(ranked.begin(), ranked.end(), root_.freeAt(i)) == ranked.end()) {
            unseen = root_.freeAt(i);
        }
    }
    ASSERT_GE(unseen, 0);
    const PlayoutBoard board = after({unseen});
    UCTSearch fresh(board, 2, other(), budget(), &first, {unseen});
    EXPECT_EQ(fresh.keptVisits(), 0);
    UCTSearch again(root_, 2, toMove(), budget(), &first, {});
    EXPECT_EQ(again.keptVisits(), 0);
}

// What is kept stays within a quarter of the memory cap.
TEST_F(TreeReuse, KeepsAQuarterOfTheCapAtMost) {
    UCTSearch first(root_, 2, toMove(), budget());
    const int32_t move = first.run(TimeControl(0, 2500, stop_));
    const size_t cap = size_t{1} << 20;
    ASSERT_GT(first.treeBytes(), cap / 2);
    const PlayoutBoard board = after({move});
    UCTSearch second(board, 2, other(), budget(cap), &first, {move});
    EXPECT_GT(second.keptVisits(), 0);
    EXPECT_LE(static_cast<size_t>(second.treeNodes()), cap / 4 / sizeof(UCTNode));
}

} // namespace
