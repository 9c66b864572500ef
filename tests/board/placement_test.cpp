#include "board/placement.h"

#include "support/picture.h"

#include <gtest/gtest.h>

namespace {

class PlacementTest : public testing::Test {
protected:
    void SetUp() override { initBoard(board); }
    void TearDown() override { releaseBoard(board); }
    Board board;
};

struct SnapCase {
    int32_t pixelX, pixelY;
    int32_t nodeX, nodeY;
    int placeable;
};

TEST_F(PlacementTest, SnapsPixelsToTheNearestNode) {
    const SnapCase cases[] = {
        {6, 22, 0, 2, 0},      {7, 22, 1, 2, 1},  {21, 22, 1, 2, 1},     {22, 22, 2, 2, 1},
        {22, 6, 2, 0, 0},      {3, 3, 0, 0, 0},   {540, 435, 36, 29, 1}, {555, 435, 37, 29, 0},
        {540, 450, 36, 30, 0}, {-4, 30, 0, 2, 0}, {-20, 30, -1, 2, 0},   {600, 600, 40, 40, 0},
    };
    for (const SnapCase& c : cases) {
        int32_t x = c.pixelX;
        int32_t y = c.pixelY;
        EXPECT_EQ(snapAndCheck(board, x, y, 1), c.placeable) << c.pixelX << ',' << c.pixelY;
        EXPECT_EQ(x, c.nodeX) << c.pixelX;
        EXPECT_EQ(y, c.nodeY) << c.pixelY;
    }
}

TEST_F(PlacementTest, WithoutSnapTheNodeIsTestedAsItIs) {
    const SnapCase cases[] = {
        {36, 29, 36, 29, 1}, {1, 1, 1, 1, 1},   {37, 5, 37, 5, 0},
        {0, 5, 0, 5, 0},     {5, 30, 5, 30, 0}, {5, 0, 5, 0, 0},
    };
    for (const SnapCase& c : cases) {
        int32_t x = c.pixelX;
        int32_t y = c.pixelY;
        EXPECT_EQ(snapAndCheck(board, x, y, 0), c.placeable) << x << ',' << y;
        EXPECT_EQ(placeDot(board, x, y, 1), c.placeable) << x << ',' << y;
        EXPECT_EQ(x, c.nodeX);
        EXPECT_EQ(y, c.nodeY);
    }
}

TEST_F(PlacementTest, PlaceDotWritesTheListAndTheNode) {
    ASSERT_EQ(placeDot(board, 5, 6, 3), 1);
    EXPECT_EQ(board.dotCount, 1);
    EXPECT_EQ(board.moveCount, 1);
    EXPECT_EQ(board.dots[0], (Cell{5, 6, 3, -1, 0, 0}));
    EXPECT_EQ(board.grid[5][6], (Cell{5, 6, 3, -1, 0, 0}));
    EXPECT_EQ(lastDot(board).color, 3);
}

TEST_F(PlacementTest, OccupiedCapturedAndShutInNodesAreRefused) {
    placePicture(board, 9, 9, {".x.", "xox", ".x."});
    board.grid[10][10].color = -2;
    board.grid[10][10].st = -5;
    board.grid[20][20].st = -5; // an empty node inside a capture
    const int32_t moves = board.moveCount;
    EXPECT_EQ(placeDot(board, 9, 10, 2), 0);
    EXPECT_EQ(placeDot(board, 10, 10, 1), 0);
    EXPECT_EQ(placeDot(board, 20, 20, 1), 0);
    EXPECT_EQ(board.moveCount, moves);
    EXPECT_EQ(board.dotCount, 5);
}

TEST_F(PlacementTest, TurnRuleWithThreePlayers) {
    board.playerCount = 3;
    for (int32_t i = 0; i < 4; ++i) {
        ASSERT_EQ(placeDot(board, 2 + i, 2, colorToMove(board)), 1);
    }
    EXPECT_EQ(board.dots[3].color, 1);
    EXPECT_EQ(colorToMove(board), 2);
    ASSERT_EQ(removeDot(board, 3, 2), 1);
    EXPECT_EQ(colorToMove(board), 2);
    ASSERT_EQ(undoLastDot(board), 1);
    EXPECT_EQ(colorToMove(board), 1);
}

TEST_F(PlacementTest, ColorToMoveStaysAPlayerColourBelowZeroMoves) {
    board.playerCount = 2;
    const int32_t expected[] = {1, 2, 1, 2, 1, 2};
    for (int32_t moves = -6; moves < 0; ++moves) {
        board.moveCount = moves;
        EXPECT_EQ(colorToMove(board), expected[moves + 6]) << moves;
    }
    board.playerCount = 3;
    board.moveCount = -1;
    EXPECT_EQ(colorToMove(board), 3);
}

TEST_F(PlacementTest, RemovingShiftsTheListAndKeepsTheMoveCount) {
    placePicture(board, 2, 2, {"xox"});
    ASSERT_EQ(removeDot(board, 4, 2), 1);
    EXPECT_EQ(board.dotCount, 2);
    EXPECT_EQ(board.moveCount, 3);
    EXPECT_EQ(lastDot(board).x, 3);
    EXPECT_EQ(board.grid[4][2], (Cell{4, 2, 0, 0, 0, 0}));
    ASSERT_EQ(removeDot(board, 2, 2), 1);
    EXPECT_EQ(board.dots[0].x, 3);
}

TEST_F(PlacementTest, RemoveRefusesNodesWithoutADot) {
    board.grid[20][20].st = -5;
    const int32_t nodes[][2] = {{5, 5}, {0, 5}, {37, 30}, {20, 20}, {-100, 7}, {7, 5000}};
    for (const auto& node : nodes) {
        EXPECT_EQ(removeDot(board, node[0], node[1]), 0) << node[0] << ',' << node[1];
    }
    EXPECT_EQ(board.dotCount, 0);
}

TEST_F(PlacementTest, RemovingACapturedDotFreesItsNode) {
    placePicture(board, 9, 9, {"o"});
    board.grid[9][9].color = -2;
    board.grid[9][9].st = -5;
    ASSERT_EQ(removeDot(board, 9, 9), 1);
    EXPECT_EQ(board.grid[9][9], (Cell{9, 9, 0, 0, 0, 0}));
    EXPECT_EQ(placeDot(board, 9, 9, 1), 1);
}

TEST_F(PlacementTest, ResetKeepsTheSettings) {
    placePicture(board, 2, 2, {"xoxo"});
    board.playerCount = 3;
    board.vsComputer = 1;
    board.computerOnly = 1;
    board.markLast = 0;
    board.pending = 1;
    board.enclosureCount = 1;
    board.grid[9][9].st = -5;
    resetBoard(board);
    EXPECT_EQ(board.dotCount, 0);
    EXPECT_EQ(board.moveCount, 0);
    EXPECT_EQ(board.enclosureCount, 0);
    for (int32_t x = 0; x < board.width; ++x) {
        for (int32_t y = 0; y < board.height; ++y) {
            ASSERT_EQ(board.grid[x][y], (Cell{x, y, 0, 0, 0, 0}));
        }
    }
    EXPECT_EQ(board.playerCount, 3);
    EXPECT_EQ(board.vsComputer, 1);
    EXPECT_EQ(board.computerOnly, 1);
    EXPECT_EQ(board.markLast, 0);
    EXPECT_EQ(board.pending, 1);
}

} // namespace
