/*
 * Pins the exact node that each of the two fallback placements picks, not only that a dot appears.
 * The fixture gives each test its own board, and lastDot tells which node was chosen. A result of
 * 0 must leave dotCount as it was.
 */
#include "computer/fallbacks.h"

#include "board/placement.h"
#include "support/picture.h"

#include <gtest/gtest.h>

namespace {

class FallbacksTest : public ::testing::Test {
protected:
    FallbacksTest() { initBoard(board); }
    ~FallbacksTest() override { releaseBoard(board); }

    Board board;
};

TEST_F(FallbacksTest, EmptyListHasNoRecentDot) {
    EXPECT_EQ(placeNearRecent(board, 1), 0);
    EXPECT_EQ(board.dotCount, 0);
}

TEST_F(FallbacksTest, NewestDotsBlockFirstColumnByColumn) {
    placePicture(board, 5, 5, {"x"});
    placePicture(board, 20, 20, {"o"});
    ASSERT_EQ(placeNearRecent(board, 1), 1);
    // The scan begins one column and one row before the newest dot, so (20, 20) gives (19, 19).
    EXPECT_EQ(lastDot(board).x, 19);
    EXPECT_EQ(lastDot(board).y, 19);
    ASSERT_EQ(placeNearRecent(board, 1), 1); // (19, 19) is now the newest dot
    EXPECT_EQ(lastDot(board).x, 18);
    EXPECT_EQ(lastDot(board).y, 18);
}

TEST_F(FallbacksTest, BlockOnTheEdgeSkipsTheBorder) {
    placePicture(board, 1, 1, {"x"});
    ASSERT_EQ(placeNearRecent(board, 2), 1);
    // Column 0 and (1, 0) are border and (1, 1) is taken, which leaves (1, 2) as the first free
    // node.
    EXPECT_EQ(lastDot(board).x, 1);
    EXPECT_EQ(lastDot(board).y, 2);
}

TEST_F(FallbacksTest, CentreScanStartsInTheMiddle) {
    ASSERT_EQ(placeFromCentre(board, 3), 1);
    EXPECT_EQ(lastDot(board).x, 19);
    EXPECT_EQ(lastDot(board).y, 15);
    EXPECT_EQ(board.grid[19][15].color, 3);
}

TEST_F(FallbacksTest, CentreScanTriesTwoQuadrantsOnly) {
    int32_t color = 1;
    for (int32_t x = 19; x <= 36; ++x) {
        for (int32_t y = 15; y <= 29; ++y) {
            ASSERT_EQ(placeDot(board, x, y, color), 1);
        }
    }
    ASSERT_EQ(placeFromCentre(board, 2), 1);
    EXPECT_EQ(lastDot(board).x, 18);
    EXPECT_EQ(lastDot(board).y, 14);
    for (int32_t x = 1; x <= 18; ++x) {
        for (int32_t y = 1; y <= 14; ++y) {
            // The result goes unchecked because (18, 14) already holds the dot of colour 2.
            placeDot(board, x, y, color);
        }
    }
    const int32_t dots = board.dotCount;
    // Nodes such as (19, 14) are still free here, yet the scan must give up.
    EXPECT_EQ(placeFromCentre(board, 2), 0);
    EXPECT_EQ(board.dotCount, dots);
}

} // namespace
