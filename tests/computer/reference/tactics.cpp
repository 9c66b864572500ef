#include "reference/literal.h"

#include "board/capture.h"
#include "board/placement.h"
#include "computer/trial.h"

#include <algorithm>
#include <cstdlib>

namespace reference {

namespace {

constexpr int kPatternCapacity = 100;
constexpr int32_t kPatternWeight = 10;

bool mayTakeDot(const Board& board, int32_t x, int32_t y) {
    return snapAndCheck(board, x, y, 0) == 1;
}

bool holds(const Board& board, int32_t x, int32_t y, int32_t color) {
    return board.grid[x][y].color == color;
}

// How many of the nodes two steps away in a line hold a dot of colour p.
int countTwoAway(const Board& board, int32_t x, int32_t y, int32_t p) {
    int count = 0;
    count += y > 2 && holds(board, x, y - 2, p);
    count += y < board.height - 3 && holds(board, x, y + 2, p);
    count += x > 2 && holds(board, x - 2, y, p);
    count += x < board.width - 3 && holds(board, x + 2, y, p);
    return count;
}

// Step 1 for one corner of the square.
bool playCorner(Board& board, int32_t x, int32_t y, int32_t p, int32_t safeColor,
                int32_t otherColor, int32_t o) {
    if (mayTakeDot(board, x, y) && countTwoAway(board, x, y, p) >= 2 &&
        reference::isSafePlacement(board, safeColor, x, y, otherColor)) {
        placeDot(board, x, y, o);
        return true;
    }
    return false;
}

bool sameNode(const Cell& cell, const Cell& found) {
    return cell.x == found.x && cell.y == found.y && cell.color == found.color &&
           cell.st == found.st;
}

// Steps 3 and 4: a dot of o on `from` and one beside it that captures. Plays
// `from` when the capturing neighbour shares a line with `to`, else `to`.
bool answerTwoDots(Board& board, int32_t o, const Cell& from, const Cell& to) {
    if (!placeDot(board, from.x, from.y, o)) {
        return false;
    }
    for (int32_t i = from.x - 1; i <= from.x + 1; ++i) {
        for (int32_t j = from.y - 1; j <= from.y + 1; ++j) {
            if (!placeDot(board, i, j, o)) {
                continue;
            }
            if (!tryCapture(board, i, j, 0)) {
                takeBackTrial(board, i, j);
                continue;
            }
            takeBackTrial(board, i, j);
            takeBackTrial(board, from.x, from.y);
            const Cell& chosen = (i == to.x || j == to.y) ? from : to;
            if (chosen.st == kNotFound) {
                placeDot(board, from.x, from.y, o);
                continue;
            }
            placeDot(board, chosen.x, chosen.y, o);
            return true;
        }
    }
    takeBackTrial(board, from.x, from.y);
    return false;
}

bool isBetween(const Board& board, const Cell& node, int32_t q) {
    return (holds(board, node.x, node.y + 1, q) && holds(board, node.x, node.y - 1, q)) ||
           (holds(board, node.x + 1, node.y, q) && holds(board, node.x - 1, node.y, q));
}

} // namespace

int answerThreat(Board& board, int32_t p, int32_t q, int32_t o, Cell a, Cell b) {
    // Step 1. The corners of the square that diagonal neighbours span.
    if (std::abs(a.x - b.x) == 1 && std::abs(a.y - b.y) == 1) {
        const int32_t xlo = std::min(a.x, b.x);
        const int32_t xhi = std::max(a.x, b.x);
        const int32_t ylo = std::min(a.y, b.y);
        const int32_t yhi = std::max(a.y, b.y);
        if (playCorner(board, xhi, yhi, p, p, q, o) || playCorner(board, xlo, ylo, p, p, q, o) ||
            playCorner(board, xlo, yhi, p, q, p, o) || playCorner(board, xhi, ylo, p, q, p, o)) {
            return 1;
        }
    }
    // Step 2. With q on a, can p still capture with two dots?
    if (placeDot(board, a.x, a.y, q)) {
        Cell t1;
        Cell t2;
        if (reference::findCaptureWith2(board, p, t1, t2)) {
            takeBackTrial(board, a.x, a.y);
            const Cell& chosen = (sameNode(b, t1) || sameNode(b, t2)) ? b : a;
            placeDot(board, chosen.x, chosen.y, o);
            return 1;
        }
        takeBackTrial(board, a.x, a.y);
    }
    // Steps 3 and 4. Two dots of o from a, then from b.
    if (answerTwoDots(board, o, a, b) || answerTwoDots(board, o, b, a)) {
        return 1;
    }
    // Step 5. A node held between two dots of q.
    for (const Cell* node : {&a, &b}) {
        if (node->st != kNotFound && isBetween(board, *node, q)) {
            placeDot(board, node->x, node->y, o);
            return 1;
        }
    }
    return 0;
}

int readWindow(const Board& board, int32_t x, int32_t y, Window& window) {
    if (x < 1 || y < 1 || x > board.width - 5 || y > board.height - 5) {
        return 0;
    }
    for (int32_t a = 0; a < 4; ++a) {
        for (int32_t b = 0; b < 4; ++b) {
            window[a][b] = board.grid[x + a][y + b];
        }
    }
    return 1;
}

int playPattern(Board& board, int32_t A, int32_t B, int32_t o) {
    // Step 1.
    std::array<Cell, kPatternCapacity> candidates;
    int count = 0;
    const auto add = [&](const Cell& node) {
        if (count < kPatternCapacity) {
            candidates[count] = node;
            candidates[count].st = kPatternWeight;
            ++count;
        }
    };
    // Step 2. Every window, column by column, until the list is full.
    Window window;
    for (int32_t x = 1; x <= board.width - 1 && count < kPatternCapacity; ++x) {
        for (int32_t y = 1; y <= board.height - 1 && count < kPatternCapacity; ++y) {
            if (!reference::readWindow(board, x, y, window)) {
                continue;
            }
            const Cell& c = window[1][1];
            const Cell& u = window[1][0];
            const Cell& d = window[1][2];
            const Cell& l = window[0][1];
            const Cell& r = window[2][1];
            // Step 2.1. B held between A above and below.
            if (u.color == A && d.color == A && c.color == B) {
                if (l.st == 0 && r.color != A) {
                    add(l);
                }
                if (r.st == 0 && l.color != A) {
                    add(r);
                }
            }
            // Step 2.2. B held between A left and right.
            if (l.color == A && r.color == A && c.color == B) {
                if (u.st == 0 && d.color != A) {
                    add(u);
                }
                if (d.st == 0 && u.color != A) {
                    add(d);
                }
            }
        }
    }
    // Step 3.
    if (count == 0) {
        return 0;
    }
    // Step 4. The heaviest, the earliest among equals.
    const Cell* best = &candidates[0];
    for (int k = 1; k < count; ++k) {
        if (candidates[k].st > best->st) {
            best = &candidates[k];
        }
    }
    placeDot(board, best->x, best->y, o);
    return 1;
}

} // namespace reference
