#include "computer/searches.h"

#include "board/capture.h"
#include "board/placement.h"
#include "computer/capture_filter.h"
#include "computer/second_dots.h"
#include "computer/trial.h"

#include <optional>
#include <vector>

namespace {

bool isSearchedDot(const Board& board, const Cell& dot, int32_t color) {
    return dot.color == color && board.grid[dot.x][dot.y].st != -5;
}

// Only dots of the list ever carry a direction code.
bool holdsDirectionCodes(const Board& board) {
    for (int32_t d = 0; d < board.dotCount; ++d) {
        if (board.grid[board.dots[d].x][board.dots[d].y].st > 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int findCaptureWith1(Board& board, int32_t color, Cell& out) {
    CaptureFilter filter(board);
    filter.prepare(color);
    TrialDot trial{0, 0, color};
    bool captured = false;
    const int32_t count = board.dotCount;
    // Step 1. Every dot of the colour, oldest first, captured ones included.
    for (int32_t d = 0; d < count; ++d) {
        const Cell dot = board.dots[d];
        if (dot.color != color) {
            continue;
        }
        // Step 2. Its neighbours, column by column.
        for (int32_t x = dot.x - 1; x <= dot.x + 1; ++x) {
            for (int32_t y = dot.y - 1; y <= dot.y + 1; ++y) {
                trial.x = x;
                trial.y = y;
                if ((x == dot.x && y == dot.y) ||
                    !placeTrialAndTest(board, filter, &trial, 1, captured)) {
                    continue;
                }
                // Step 3. The trial dot captures; step 4 took it back when it did not.
                if (captured) {
                    out = board.grid[x][y];
                    takeBackTrial(board, x, y);
                    return 1;
                }
            }
        }
    }
    return 0;
}

int findCaptureWith2(Board& board, int32_t color, Cell& out1, Cell& out2) {
    CaptureFilter filter(board);
    filter.prepare(color);
    TrialDot trials[2] = {{0, 0, color}, {0, 0, color}};
    bool captured = false;
    // Left-over codes steer the tests until the first one fails and clears them.
    bool clean = !holdsDirectionCodes(board);
    std::optional<SecondDots> seconds;
    // Step 1. Dots A of the colour, newest first, none inside an enclosure.
    for (int32_t a = board.dotCount - 1; a >= 0; --a) {
        const Cell dotA = board.dots[a];
        if (!isSearchedDot(board, dotA, color)) {
            continue;
        }
        // Step 2. The first trial dot next to A.
        for (int32_t x = dotA.x - 1; x <= dotA.x + 1; ++x) {
            for (int32_t y = dotA.y - 1; y <= dotA.y + 1; ++y) {
                if ((x == dotA.x && y == dotA.y) || !placeDot(board, x, y, color)) {
                    continue;
                }
                if (clean) {
                    if (!seconds) {
                        takeBackTrial(board, x, y);
                        seconds.emplace(board, filter, color);
                        placeDot(board, x, y, color);
                    }
                    if (seconds->find(a, x, y, out1, out2)) {
                        takeBackTrial(board, x, y);
                        return 1;
                    }
                    takeBackTrial(board, x, y);
                    continue;
                }
                trials[0].x = x;
                trials[0].y = y;
                // Step 3. Dots B older than A.
                for (int32_t b = a - 1; b >= 0; --b) {
                    const Cell dotB = board.dots[b];
                    if (!isSearchedDot(board, dotB, color)) {
                        continue;
                    }
                    // Step 4. The second trial dot next to B.
                    for (int32_t u = dotB.x - 1; u <= dotB.x + 1; ++u) {
                        for (int32_t v = dotB.y - 1; v <= dotB.y + 1; ++v) {
                            trials[1].x = u;
                            trials[1].y = v;
                            if ((u == dotB.x && v == dotB.y) ||
                                !placeTrialAndTest(board, filter, trials, 2, captured)) {
                                continue;
                            }
                            if (captured) {
                                out1 = board.grid[x][y];
                                out2 = board.grid[u][v];
                                takeBackTrial(board, u, v);
                                takeBackTrial(board, x, y);
                                return 1;
                            }
                            clean = true;
                        }
                    }
                }
                // Step 5.
                takeBackTrial(board, x, y);
            }
        }
    }
    return 0;
}

int findCaptureWith3(Board& board, int32_t color, Cell& out1, Cell& out2, Cell& out3) {
    CaptureFilter filter(board);
    filter.prepare(color);
    TrialDot trials[3] = {{0, 0, color}, {0, 0, color}, {0, 0, color}};
    bool captured = false;
    const int32_t count = board.dotCount;
    // What follows t1 does not depend on A. Once no code is left, every test
    // sees the same board, so t1 met again next to a later A fails as before;
    // its tests only wrote isL 0, which the nodes still hold.
    bool clean = !holdsDirectionCodes(board);
    std::vector<uint8_t> exhausted(static_cast<size_t>(board.width) * board.height, 0);
    // Step 1. Dots A of the colour, oldest first, none inside an enclosure.
    for (int32_t a = 0; a < count; ++a) {
        const Cell dotA = board.dots[a];
        if (!isSearchedDot(board, dotA, color)) {
            continue;
        }
        // Step 2. t1 next to A.
        for (int32_t x1 = dotA.x - 1; x1 <= dotA.x + 1; ++x1) {
            for (int32_t y1 = dotA.y - 1; y1 <= dotA.y + 1; ++y1) {
                uint8_t& done = exhausted[static_cast<size_t>(x1) * board.height + y1];
                if ((x1 == dotA.x && y1 == dotA.y) || done != 0 ||
                    !placeDot(board, x1, y1, color)) {
                    continue;
                }
                const bool cleanFromStart = clean;
                trials[0].x = x1;
                trials[0].y = y1;
                // Step 3. t2 next to t1.
                for (int32_t x2 = x1 - 1; x2 <= x1 + 1; ++x2) {
                    for (int32_t y2 = y1 - 1; y2 <= y1 + 1; ++y2) {
                        if ((x2 == x1 && y2 == y1) || !placeDot(board, x2, y2, color)) {
                            continue;
                        }
                        trials[1].x = x2;
                        trials[1].y = y2;
                        // Step 4. t3 anywhere in t2's block; t2 itself is refused.
                        for (int32_t x3 = x2 - 1; x3 <= x2 + 1; ++x3) {
                            for (int32_t y3 = y2 - 1; y3 <= y2 + 1; ++y3) {
                                trials[2].x = x3;
                                trials[2].y = y3;
                                if (!placeTrialAndTest(board, filter, trials, 3, captured)) {
                                    continue;
                                }
                                clean = true;
                                if (captured) {
                                    out1 = board.grid[x3][y3];
                                    out2 = board.grid[x2][y2];
                                    out3 = board.grid[x1][y1];
                                    takeBackTrial(board, x3, y3);
                                    takeBackTrial(board, x2, y2);
                                    takeBackTrial(board, x1, y1);
                                    return 1;
                                }
                            }
                        }
                        // Step 5.
                        takeBackTrial(board, x2, y2);
                    }
                }
                takeBackTrial(board, x1, y1);
                done = cleanFromStart ? 1 : 0;
            }
        }
    }
    return 0;
}
