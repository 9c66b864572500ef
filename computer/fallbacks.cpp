/*
 * Two scans that put down at most one dot per call. The first checks a node itself before placing;
 * the second tries placeDot on node after node until one is accepted.
 */
#include "computer/fallbacks.h"

#include "board/placement.h"

int placeNearRecent(Board& board, int32_t color) {
    for (int32_t d = board.dotCount - 1; d >= 0; --d) {
        const Cell dot = board.dots[d];
        for (int32_t x = dot.x - 1; x <= dot.x + 1; ++x) {
            for (int32_t y = dot.y - 1; y <= dot.y + 1; ++y) {
                // Asked before the grid is read, so a rejected coordinate is never used as an
                // index.
                if (!isPlayable(board, x, y)) {
                    continue;
                }
                const Cell& node = board.grid[x][y];
                if (node.color == 0 && node.st == 0) {
                    placeDot(board, x, y, color);
                    return 1;
                }
            }
        }
    }
    return 0;
}

int placeFromCentre(Board& board, int32_t color) {
    // Only the lower-right and the upper-left quadrants are ever tried.
    for (int32_t x = board.width / 2; x <= board.width - 1; ++x) {
        for (int32_t y = board.height / 2; y <= board.height - 1; ++y) {
            if (placeDot(board, x, y, color)) {
                return 1;
            }
        }
    }
    // With width 10 and height 8, the first scan covers columns 5 to 9 and this one columns 4 down
    // to 0, rows 3 down to 0.
    for (int32_t x = board.width / 2 - 1; x >= 0; --x) {
        for (int32_t y = board.height / 2 - 1; y >= 0; --y) {
            if (placeDot(board, x, y, color)) {
                return 1;
            }
        }
    }
    return 0;
}
