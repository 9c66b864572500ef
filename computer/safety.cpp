#include "computer/safety.h"

#include "board/capture.h"
#include "board/placement.h"
#include "computer/capture_filter.h"
#include "computer/trial.h"

namespace {

constexpr int32_t kColours = 4;

bool isLiveFreeDot(const Cell& node) {
    return node.isL == 0 && node.st != 0 && node.st != -5 && node.color > 0;
}

} // namespace

int isSafePlacement(Board& board, int32_t color, int32_t x, int32_t y, int32_t otherColor) {
    // Only the colours of the two trial dots and of dots on the list are ever tested.
    bool tested[kColours + 1] = {};
    tested[color] = true;
    tested[otherColor] = true;
    for (int32_t d = 0; d < board.dotCount; ++d) {
        const int32_t c = board.dots[d].color;
        if (c >= 1 && c <= kColours) {
            tested[c] = true;
        }
    }
    CaptureFilter filter(board);
    for (int32_t c = 1; c <= kColours; ++c) {
        if (tested[c]) {
            filter.prepare(c);
        }
    }
    TrialDot trials[2] = {{x, y, color}, {0, 0, otherColor}};
    // Step 1. The trial dot; the caller passes a node that takes it.
    placeDot(board, x, y, color);
    // Step 2. Captures ready through the blocks of the ten newest dots, the trial dot included.
    const int32_t start = board.dotCount >= 10 ? board.dotCount - 10 : 0;
    for (int32_t d = start; d < board.dotCount; ++d) {
        const Cell dot = board.dots[d];
        for (int32_t i = dot.x - 1; i <= dot.x + 1; ++i) {
            for (int32_t j = dot.y - 1; j <= dot.y + 1; ++j) {
                const Cell& node = board.grid[i][j];
                if (!isLiveFreeDot(node)) {
                    continue;
                }
                if (filter.mustFail(i, j, node.color, trials, 1)) {
                    resetDirectionCodes(board);
                } else if (tryCapture(board, i, j, 0)) {
                    takeBackTrial(board, x, y);
                    return 0;
                }
            }
        }
    }
    // Step 3. One dot of otherColor next to the trial dot captures.
    for (int32_t i = x - 1; i <= x + 1; ++i) {
        for (int32_t j = y - 1; j <= y + 1; ++j) {
            trials[1].x = i;
            trials[1].y = j;
            bool captured = false;
            if (!placeTrialAndTest(board, filter, trials, 2, captured) || !captured) {
                continue;
            }
            takeBackTrial(board, i, j);
            takeBackTrial(board, x, y);
            return 0;
        }
    }
    // Step 4.
    takeBackTrial(board, x, y);
    return 1;
}
