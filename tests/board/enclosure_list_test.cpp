#include "board/capture.h"
#include "board/placement.h"

#include "support/picture.h"

#include <gtest/gtest.h>

namespace {

class EnclosureListTest : public testing::Test {
protected:
    void SetUp() override { initBoard(board); }
    void TearDown() override { releaseBoard(board); }
    Board board;
};

bool pathHolds(const Enclosure& enclosure, int32_t x, int32_t y) {
    for (int32_t i = 0; i < enclosure.length; ++i) {
        if (enclosure.path[i].x == x && enclosure.path[i].y == y) {
            return true;
        }
    }
    return false;
}

TEST_F(EnclosureListTest, RemovingADotOnTwoOutlinesDeletesTheFirstOnly) {
    placePicture(board, 20, 20, {".x.", "xox", ".x."});
    ASSERT_EQ(tryCapture(board, 20, 21, 1), 1);
    // Two diamonds sharing the red dot (11, 10).
    placePicture(board, 9, 9, {".x.x.", "xoxox", ".x.x."});
    ASSERT_EQ(tryCapture(board, 9, 10, 1), 1);
    ASSERT_EQ(tryCapture(board, 13, 10, 1), 1);
    ASSERT_EQ(board.enclosureCount, 3);
    ASSERT_TRUE(pathHolds(board.enclosures[1], 11, 10));
    ASSERT_TRUE(pathHolds(board.enclosures[2], 11, 10));
    const std::vector<Cell> first = board.enclosures[0].path;
    const std::vector<Cell> third = board.enclosures[2].path;

    ASSERT_EQ(removeDot(board, 11, 10), 1);
    ASSERT_EQ(board.enclosureCount, 2);
    EXPECT_EQ(board.enclosures[0].path, first);
    EXPECT_EQ(board.enclosures[1].path, third);
    EXPECT_EQ(board.enclosures[1].length, 4);
    EXPECT_EQ(board.enclosures[1].path.front(), board.enclosures[1].path.back());
    EXPECT_EQ(board.grid[10][10].color, -2);
    EXPECT_EQ(board.grid[10][10].st, -5);
    EXPECT_EQ(board.grid[10][9].isL, 1);
}

TEST_F(EnclosureListTest, ALongGameKeepsEveryEnclosure) {
    placePicture(board, 9, 9, {".x.", "x.x", ".x."});
    constexpr int32_t captures = 320;
    for (int32_t i = 0; i < captures; ++i) {
        ASSERT_EQ(placeDot(board, 10, 10, 2), 1);
        ASSERT_EQ(tryCapture(board, 9, 10, 1), 1) << i;
        ASSERT_EQ(removeDot(board, 10, 10), 1);
    }
    ASSERT_EQ(board.enclosureCount, captures);
    for (int32_t i = 0; i < captures; ++i) {
        ASSERT_EQ(board.enclosures[i].length, 4);
        ASSERT_TRUE(pathHolds(board.enclosures[i], 10, 9));
    }
    // Deleting from the grown list keeps the order.
    ASSERT_EQ(removeDot(board, 10, 9), 1);
    EXPECT_EQ(board.enclosureCount, captures - 1);
}

} // namespace
