#include "board/capture.h"
#include "board/placement.h"

#include "support/picture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Path = std::vector<std::pair<int32_t, int32_t>>;

Path pathOf(const Enclosure& enclosure) {
    Path path;
    for (int32_t i = 0; i <= enclosure.length; ++i) {
        path.emplace_back(enclosure.path[i].x, enclosure.path[i].y);
    }
    return path;
}

int countCodes(const Board& board) {
    int codes = 0;
    for (const Cell& cell : board.grid.cells()) {
        codes += cell.st > 0;
    }
    return codes;
}

class CaptureTest : public testing::Test {
protected:
    void SetUp() override { initBoard(board); }
    void TearDown() override { releaseBoard(board); }

    // A red ring of eight around a blue dot at (10, 10).
    void placeRingOfEight() { placePicture(board, 9, 9, {"xxx", "xox", "xxx"}); }

    Board board;
};

TEST_F(CaptureTest, DiamondCapturesFromEachOfItsDots) {
    const int32_t starts[][2] = {{9, 10}, {10, 9}, {11, 10}, {10, 11}};
    for (const auto& start : starts) {
        resetBoard(board);
        placePicture(board, 9, 9, {".x.", "xox", ".x."});
        ASSERT_EQ(tryCapture(board, start[0], start[1], 1), 1);
        EXPECT_EQ(board.grid[10][10], (Cell{10, 10, -2, -5, 0, 0}));
        EXPECT_EQ(board.enclosureCount, 1);
        EXPECT_EQ(board.enclosures[0].length, 4);
        EXPECT_EQ(board.enclosures[0].color, 1);
        for (const auto& [x, y] : {std::pair{9, 10}, {10, 9}, {11, 10}, {10, 11}}) {
            EXPECT_EQ(board.grid[x][y].isL, 1);
            EXPECT_EQ(board.grid[x][y].st, -1);
        }
    }
    resetBoard(board);
    placePicture(board, 9, 9, {".x.", "xox", ".x."});
    ASSERT_EQ(tryCapture(board, 9, 10, 1), 1);
    EXPECT_EQ(pathOf(board.enclosures[0]), (Path{{9, 10}, {10, 9}, {11, 10}, {10, 11}, {9, 10}}));
}

TEST_F(CaptureTest, RingOfEightFromTheTopMiddleCutsACorner) {
    placeRingOfEight();
    ASSERT_EQ(tryCapture(board, 10, 9, 1), 1);
    EXPECT_EQ(pathOf(board.enclosures[0]),
              (Path{{10, 9}, {9, 9}, {9, 10}, {9, 11}, {10, 11}, {11, 11}, {11, 10}, {10, 9}}));
    EXPECT_EQ(board.grid[10][10], (Cell{10, 10, -2, -5, 0, 0}));
    EXPECT_EQ(board.grid[11][9].isL, 0);
    EXPECT_EQ(board.grid[11][9].st, 5);
    EXPECT_EQ(countFillMarks(board), 0);
}

TEST_F(CaptureTest, WhatIfCaptureChangesNothingButLeavesACode) {
    placeRingOfEight();
    ASSERT_EQ(tryCapture(board, 10, 9, 0), 1);
    EXPECT_EQ(board.grid[10][10].color, 2);
    EXPECT_EQ(board.grid[10][10].st, -1);
    EXPECT_EQ(board.enclosureCount, 0);
    EXPECT_EQ(board.grid[11][9].st, 5);
    EXPECT_EQ(countCodes(board), 1);
    for (const Cell& cell : board.grid.cells()) {
        ASSERT_EQ(cell.isL, 0);
    }
    // A failing test clears the left-over code.
    ASSERT_EQ(tryCapture(board, 9, 9, 0), 0);
    EXPECT_EQ(board.grid[11][9].st, -1);
    EXPECT_EQ(countCodes(board), 0);
}

TEST_F(CaptureTest, LeftOverCodeBlocksASearchStartedOnIt) {
    placeRingOfEight();
    ASSERT_EQ(tryCapture(board, 10, 9, 0), 1);
    ASSERT_EQ(board.grid[11][9].st, 5);
    EXPECT_EQ(tryCapture(board, 11, 9, 1), 0);
    EXPECT_EQ(board.enclosureCount, 0);
    EXPECT_EQ(countCodes(board), 0);
}

TEST_F(CaptureTest, RingOfEightFromACornerFindsNoLoop) {
    const int32_t corners[][2] = {{9, 9}, {11, 9}, {9, 11}, {11, 11}};
    for (const auto& corner : corners) {
        resetBoard(board);
        placeRingOfEight();
        EXPECT_EQ(tryCapture(board, corner[0], corner[1], 1), 0) << corner[0] << ',' << corner[1];
        EXPECT_EQ(board.grid[10][10].color, 2);
        EXPECT_EQ(board.enclosureCount, 0);
        EXPECT_EQ(countCodes(board), 0);
        EXPECT_EQ(countFillMarks(board), 0);
    }
}

TEST_F(CaptureTest, ThreeDotsInAnLCloseALoopWithNothingInside) {
    placePicture(board, 5, 5, {"xx", "x."});
    EXPECT_EQ(findLoop(board, 5, 6, 5, 6, 5, 6), 1);
    std::vector<Cell> buffer(8);
    int32_t count = 0;
    traceLoop(board, 5, 6, buffer, count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ((std::pair{buffer[1].x, buffer[1].y}), (std::pair{5, 5}));
    EXPECT_EQ((std::pair{buffer[2].x, buffer[2].y}), (std::pair{6, 5}));

    EXPECT_EQ(tryCapture(board, 5, 6, 1), 0);
    EXPECT_EQ(countCodes(board), 0);
    EXPECT_EQ(board.enclosureCount, 0);
}

TEST_F(CaptureTest, RingAroundNothingForeignCapturesNothing) {
    const std::vector<std::string_view> insides[] = {
        {"xxx", "x.x", "xxx"}, // empty node only
        {"xxx", "xxx", "xxx"}, // a dot of the ring's own colour
    };
    for (const auto& picture : insides) {
        resetBoard(board);
        placePicture(board, 9, 9, {picture[0], picture[1], picture[2]});
        EXPECT_EQ(tryCapture(board, 10, 9, 1), 0);
        EXPECT_EQ(board.grid[10][10].st, picture[1][1] == '.' ? 0 : -1);
        EXPECT_EQ(board.enclosureCount, 0);
    }
}

TEST_F(CaptureTest, RingAroundCapturedDotsOnlyCapturesNothing) {
    placeRingOfEight();
    Cell& inside = board.grid[10][10];
    inside.color = -2;
    inside.st = -5;
    EXPECT_EQ(tryCapture(board, 10, 9, 1), 0);
    inside.color = 0;
    EXPECT_EQ(tryCapture(board, 10, 9, 1), 0);
    EXPECT_EQ(board.enclosureCount, 0);
    EXPECT_EQ(board.grid[11][9].isL, 0);
}

TEST_F(CaptureTest, ADotInTheMouthOfACShapedLoopEscapes) {
    placePicture(board, 10, 5, {"xxxxx", "x...x", "x.xxx", "xox.o", "x.xxx", "x...x", "xxxxx"});
    ASSERT_EQ(tryCapture(board, 14, 6, 1), 1);
    EXPECT_EQ(board.grid[11][8].color, -2);
    EXPECT_EQ(board.grid[11][8].st, -5);
    EXPECT_EQ(board.grid[14][8].color, 2);
    EXPECT_EQ(board.grid[14][8].st, -1);
    EXPECT_EQ(board.grid[13][8].st, 0);
    EXPECT_EQ(countFillMarks(board), 0);
}

TEST_F(CaptureTest, LargeRingCapturesItsWholeInside) {
    // A red square ring from (3, 3) to (18, 18): 14 x 14 nodes inside.
    for (int32_t i = 3; i <= 18; ++i) {
        for (const auto& [x, y] : {std::pair{i, 3}, {i, 18}, {3, i}, {18, i}}) {
            if (!(x == 18 && y == 17) && board.grid[x][y].color == 0) {
                ASSERT_EQ(placeDot(board, x, y, 1), 1);
            }
        }
    }
    ASSERT_EQ(placeDot(board, 12, 12, 2), 1);
    ASSERT_EQ(placeDot(board, 18, 17, 1), 1);
    ASSERT_EQ(scanCaptures(board), 1);
    ASSERT_EQ(board.enclosureCount, 1);
    for (int32_t x = 4; x <= 17; ++x) {
        for (int32_t y = 4; y <= 17; ++y) {
            ASSERT_EQ(board.grid[x][y].st, -5) << x << ',' << y;
        }
    }
    EXPECT_EQ(board.grid[12][12].color, -2);
    EXPECT_EQ(countFillMarks(board), 0);
}

TEST_F(CaptureTest, FillMarksAreClearAfterEveryTest) {
    placePicture(board, 5, 5, {"..xxx...", ".x.o.x..", "x.o.o.x.", ".x...x..", "..xxx..."});
    for (int32_t x = 1; x <= 36; ++x) {
        for (int32_t y = 1; y <= 29; ++y) {
            if (board.grid[x][y].color > 0) {
                tryCapture(board, x, y, (x + y) % 2);
                ASSERT_EQ(countFillMarks(board), 0) << x << ',' << y;
            }
        }
    }
}

TEST_F(CaptureTest, ScanCapturesNeedsDotsAndPlayers) {
    EXPECT_EQ(scanCaptures(board), 0);
    placePicture(board, 9, 9, {".x.", "xox", ".x."});
    board.playerCount = 0;
    EXPECT_EQ(scanCaptures(board), 0);
    EXPECT_EQ(board.enclosureCount, 0);
    board.playerCount = 2;
    EXPECT_EQ(scanCaptures(board), 1);
    EXPECT_EQ(board.enclosureCount, 1);
}

TEST_F(CaptureTest, ScanClosesTheLastMoversLoopFirst) {
    // Both diamonds are ready; the last dot is the blue one at (12, 10).
    placePicture(board, 8, 8, {".x..o.", "xoxoxo", ".x..o."});
    ASSERT_EQ(scanCaptures(board), 1);
    ASSERT_EQ(board.enclosureCount, 2);
    EXPECT_EQ(board.enclosures[0].color, 2);
    EXPECT_EQ(board.enclosures[1].color, 1);
    EXPECT_EQ(board.grid[12][9].color, -1);
    EXPECT_EQ(board.grid[9][9].color, -2);
}

} // namespace
