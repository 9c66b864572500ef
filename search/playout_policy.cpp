#include "search/playout_policy.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The largest area a playout looks into for a capture.
constexpr int32_t kCaptureArea = 12;

// How far round the dots a playout's area reaches.
constexpr int32_t kAreaMargin = 3;

// Playouts the prior of a capture is worth when the rival threatens no larger
// one. Heavy: a quiet dot beside a ring lacking one node scored as well as
// closing it, in playouts where the ring closed later anyway, and the rival
// filled the gap.
constexpr float kCapturePriorWeight = 150.f;

// Prior a quiet dot gains for touching a rival's dot. The playouts reward
// open area, so without it both sides walled off halves of the field and most
// games between a long and a short think ended with nothing taken; in contact
// the longer think reads the fight deeper and wins it.
constexpr float kContactBonus = 0.06f;

// How near a free node lies to the live dots, as listCandidates ranks it.
enum Nearness : uint8_t { kFar, kWithinTwo, kTouchingOwn, kTouchingRival };

// Sides of node (above, right, below, left) that hold a dot of color.
int32_t sidesHeld(const PlayoutBoard& board, int32_t node, int8_t color) {
    int32_t held = 0;
    for (int k = 0; k < 8; k += 2) {
        held += board.color(node + board.neighbourOffset(k)) == color;
    }
    return held;
}

int8_t nextColor(int8_t color, int32_t players) {
    return static_cast<int8_t>(color % players + 1);
}

// Dots of color on node that a what-if placement captures, and own dots lost.
struct TrialResult {
    int32_t gained = 0;
    int32_t lost = 0;
};

TrialResult tryDot(const PlayoutBoard& board, PlayoutBoard& scratch, int32_t node, int8_t color) {
    scratch = board;
    scratch.play(node, color);
    return {scratch.gained(color) - board.gained(color), scratch.lost(color) - board.lost(color)};
}

// A node inside color's own area, where some rival's dot would still capture
// (its own loop is settled first): filling the hole is then the defence, not
// a wasted dot.
bool defendsOwnHole(PlayoutBoard& board, PlayoutBoard& scratch, int32_t node, int8_t color,
                    int32_t players) {
    for (int8_t c = 1; c <= players; ++c) {
        if (c != color && board.shutInBy(node, c)) {
            return false;
        }
    }
    if (!board.shutInBy(node, color)) {
        return false;
    }
    for (int8_t rival = nextColor(color, players); rival != color;
         rival = nextColor(rival, players)) {
        if (board.mayCutOff(node, rival) && tryDot(board, scratch, node, rival).gained > 0) {
            return true;
        }
    }
    return false;
}

// Under both rules the newest dot's own loops are settled first, so a node in
// a rival's area is still worth color's dot when that dot shuts enemies in
// within an area of at most `area` nodes.
bool capturesFromInside(PlayoutBoard& board, int32_t node, int8_t color, int32_t area) {
    return !board.shutInBy(node, color) && board.shutsInAt(node, color, area) > 0;
}

bool worthADot(PlayoutBoard& board, int32_t node, int8_t color, int32_t players,
               int32_t area = kCaptureArea) {
    return isSensible(board, node, players) || capturesFromInside(board, node, color, area);
}

// The free side of a pressed dot of color beside pressing, where color's dot
// has at most one rival side; -1 when none of color's dots there is pressed.
int32_t runFrom(PlayoutBoard& board, int32_t pressing, int8_t color, int32_t players) {
    const int8_t rival = board.color(pressing);
    for (int k = 0; k < 8; k += 2) {
        const int32_t pressed = pressing + board.neighbourOffset(k);
        if (board.color(pressed) != color || sidesHeld(board, pressed, rival) < 2) {
            continue;
        }
        for (int j = 0; j < 8; j += 2) {
            const int32_t side = pressed + board.neighbourOffset(j);
            if (board.canTakeDot(side) && sidesHeld(board, side, rival) <= 1 &&
                isSensible(board, side, players)) {
                return side;
            }
        }
    }
    return -1;
}

// The node straight ahead of runner, a dot that went on from a dot of its own
// colour which color presses on two sides; -1 when runner did not run so.
int32_t chaseAhead(PlayoutBoard& board, int32_t runner, int8_t color, int32_t players) {
    const int8_t rival = board.color(runner);
    for (int k = 0; k < 8; k += 2) {
        const int32_t from = runner + board.neighbourOffset(k);
        if (board.color(from) != rival || sidesHeld(board, from, color) < 2) {
            continue;
        }
        const int32_t ahead = runner - board.neighbourOffset(k);
        if (board.canTakeDot(ahead) && isSensible(board, ahead, players)) {
            return ahead;
        }
    }
    return -1;
}

} // namespace

bool isSensible(PlayoutBoard& board, int32_t node, int32_t players) {
    for (int8_t c = 1; c <= players; ++c) {
        if (board.shutInBy(node, c)) {
            return false;
        }
    }
    return true;
}

std::vector<int32_t> playoutArea(const PlayoutBoard& board) {
    int32_t minX = board.width();
    int32_t maxX = -1;
    int32_t minY = board.height();
    int32_t maxY = -1;
    for (int32_t node = 0; node < board.nodeCount(); ++node) {
        if (board.color(node) != 0) {
            minX = std::min(minX, board.xOf(node));
            maxX = std::max(maxX, board.xOf(node));
            minY = std::min(minY, board.yOf(node));
            maxY = std::max(maxY, board.yOf(node));
        }
    }
    if (maxX < 0) {
        minX = maxX = board.width() / 2;
        minY = maxY = board.height() / 2;
    }
    std::vector<int32_t> area;
    for (int32_t i = 0; i < board.freeCount(); ++i) {
        const int32_t node = board.freeAt(i);
        const int32_t x = board.xOf(node);
        const int32_t y = board.yOf(node);
        if (x >= minX - kAreaMargin && x <= maxX + kAreaMargin && y >= minY - kAreaMargin &&
            y <= maxY + kAreaMargin) {
            area.push_back(node);
        }
    }
    return area;
}

int32_t choosePlayoutMove(PlayoutBoard& board, int8_t color, int32_t players, Random& random,
                          std::vector<int32_t>* pool, bool tactical) {
    const int32_t free = board.freeCount();
    if (free == 0) {
        return -1;
    }
    // Step 1. A capture next to the newest dot or to the mover's own last dot,
    // else the node where the newest dot's colour would capture next.
    const int32_t last = tactical ? board.lastNode() : -1;
    if (last >= 0 && players > 1) {
        const int8_t rival = board.color(last) > 0 ? board.color(last) : 0;
        for (const int32_t around : {last, board.previousNode()}) {
            if (around < 0) {
                continue;
            }
            for (int32_t k = 0; k < 8; ++k) {
                const int32_t node = around + board.neighbourOffset(k);
                if (board.canTakeDot(node) && board.shutsInAt(node, color, kCaptureArea) > 0) {
                    return node;
                }
            }
        }
        for (int32_t k = 0; rival > 0 && rival != color && k < 8; ++k) {
            const int32_t node = last + board.neighbourOffset(k);
            if (board.canTakeDot(node) && board.shutsInAt(node, rival, kCaptureArea) > 0) {
                return node;
            }
        }
    }
    // Step 2. Run: the newest dot leaves a dot of the mover's with two rival
    // sides; it goes on through a free side with at most one, as a runner in a
    // ladder does, so that playouts read ladders to their end.
    if (last >= 0 && players > 1 && board.color(last) > 0 && board.color(last) != color) {
        const int32_t escape = runFrom(board, last, color, players);
        if (escape >= 0) {
            return escape;
        }
    }
    // Step 3. Chase: the newest dot ran on from a dot the mover presses; the
    // mover blocks the node straight ahead, as a chaser in a ladder does.
    if (last >= 0 && players > 1 && board.color(last) > 0 && board.color(last) != color) {
        const int32_t ahead = chaseAhead(board, last, color, players);
        if (ahead >= 0) {
            return ahead;
        }
    }
    // Step 4. Press the newest dot: a dot beside it that threatens to shut it in.
    if (last >= 0 && players > 1 && board.color(last) > 0 && board.color(last) != color &&
        sidesHeld(board, last, color) >= 2) {
        const int32_t first = random.below(4);
        for (int32_t k = 0; k < 4; ++k) {
            const int32_t node = last + board.neighbourOffset((first + k) % 4 * 2);
            if (board.canTakeDot(node) && isSensible(board, node, players) &&
                board.threatsAfter(node, color, last, kCaptureArea) > 0) {
                return node;
            }
        }
    }
    // Step 5. Most dots answer the newest one, as players do.
    if (last >= 0 && random.below(2) == 0) {
        const int32_t first = random.below(8);
        for (int32_t k = 0; k < 8; ++k) {
            const int32_t node = last + board.neighbourOffset((first + k) % 8);
            if (board.canTakeDot(node) && worthADot(board, node, color, players)) {
                return node;
            }
        }
    }
    // Step 6. Anywhere sensible.
    if (pool) {
        while (!pool->empty()) {
            const int32_t at = random.below(static_cast<int32_t>(pool->size()));
            const int32_t node = (*pool)[at];
            (*pool)[at] = pool->back();
            pool->pop_back();
            if (board.canTakeDot(node) && worthADot(board, node, color, players)) {
                return node;
            }
        }
        return -1;
    }
    for (int tries = 0; tries < 12; ++tries) {
        const int32_t node = board.freeAt(random.below(free));
        if (worthADot(board, node, color, players)) {
            return node;
        }
    }
    for (int32_t i = 0; i < free; ++i) {
        if (worthADot(board, board.freeAt(i), color, players)) {
            return board.freeAt(i);
        }
    }
    return -1;
}

void listCandidates(PlayoutBoard& board, int8_t color, int32_t players, PlayoutBoard& scratch,
                    std::vector<Candidate>& out) {
    out.clear();
    const int32_t n = board.nodeCount();
    const int32_t height = board.height();
    // Step 1. Nodes within two of a live dot; round the middle on an empty board.
    std::vector<uint8_t> near(n, kFar);
    bool anyDot = false;
    for (int32_t node = 0; node < n; ++node) {
        if (board.color(node) <= 0) {
            continue;
        }
        anyDot = true;
        for (int32_t dx = -2; dx <= 2; ++dx) {
            for (int32_t dy = -2; dy <= 2; ++dy) {
                const int32_t at = node + dx * height + dy;
                if (at >= 0 && at < n) {
                    const bool touching = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
                    const Nearness mark = !touching                    ? kWithinTwo
                                          : board.color(node) != color ? kTouchingRival
                                                                       : kTouchingOwn;
                    near[at] = std::max<uint8_t>(near[at], mark);
                }
            }
        }
    }
    if (!anyDot) {
        const int32_t cx = board.width() / 2;
        const int32_t cy = board.height() / 2;
        for (int32_t dx = -2; dx <= 2; ++dx) {
            for (int32_t dy = -2; dy <= 2; ++dy) {
                near[board.index(cx + dx, cy + dy)] = kWithinTwo;
            }
        }
    }
    const int32_t last = board.lastNode();
    for (int32_t i = 0; i < board.freeCount(); ++i) {
        const int32_t node = board.freeAt(i);
        // The tree looks for captures of any size: a net round a large group
        // is closed from a node the rival's dots shut in.
        if (near[node] == kFar ||
            (!worthADot(board, node, color, players, n) &&
             !(players > 1 && defendsOwnHole(board, scratch, node, color, players)))) {
            continue;
        }
        Candidate candidate;
        candidate.node = node;
        candidate.prior = near[node] == kTouchingRival ? 0.5f + kContactBonus
                          : near[node] == kTouchingOwn ? 0.5f
                                                       : 0.46f;
        if (last >= 0) {
            for (int k = 0; k < 8; ++k) {
                if (last + board.neighbourOffset(k) == node) {
                    candidate.prior += 0.03f;
                }
            }
        }
        // Step 2. What-if dots where a loop may close: a capture of our own,
        // a dot that would be lost, or a node where a rival would capture.
        if (players > 1 && board.mayCutOff(node, color)) {
            const TrialResult own = tryDot(board, scratch, node, color);
            if (own.lost > 0) {
                candidate.prior = 0.1f;
                candidate.priorWeight = 40.f;
            } else if (own.gained > 0) {
                candidate.prior = 0.9f + 0.005f * std::min(own.gained, 10);
                candidate.priorWeight = 40.f;
                candidate.takes = own.gained;
            }
        }
        // A dot that threatens a capture beside it, or two at once.
        if (players > 1 && candidate.prior < 0.85f) {
            const int32_t threats = board.threatsAfter(node, color, node, kCaptureArea);
            if (threats >= 2) {
                candidate.prior = 0.75f;
                candidate.priorWeight = 30.f;
            } else if (threats == 1) {
                candidate.prior = std::max(candidate.prior, 0.6f);
                candidate.priorWeight = 15.f;
            }
        }
        for (int8_t rival = nextColor(color, players); players > 1 && rival != color;
             rival = nextColor(rival, players)) {
            if (candidate.prior >= 0.85f || !board.mayCutOff(node, rival)) {
                continue;
            }
            const int32_t saved = tryDot(board, scratch, node, rival).gained;
            if (saved > 0) {
                candidate.saves = std::max(candidate.saves, saved);
                candidate.prior = std::max(candidate.prior, 0.86f + 0.005f * std::min(saved, 8));
                candidate.priorWeight = 50.f;
            }
        }
        out.push_back(candidate);
    }
    // A capture at least as large as any the rival threatens is taken now.
    int32_t threatened = 0;
    for (const Candidate& candidate : out) {
        threatened = std::max(threatened, candidate.saves);
    }
    for (Candidate& candidate : out) {
        if (candidate.takes > 0 && candidate.takes >= threatened) {
            candidate.priorWeight = kCapturePriorWeight;
        }
    }
    // Step 3. Late in the game every free node may lie in someone's area.
    if (out.empty()) {
        for (int32_t i = 0; i < board.freeCount(); ++i) {
            Candidate candidate;
            candidate.node = board.freeAt(i);
            candidate.prior = board.shutInBy(candidate.node, color) ? 0.5f : 0.2f;
            out.push_back(candidate);
        }
    }
    // The tree opens a node's moves in this order, a few more as its playouts
    // grow; among equal priors the nodes nearest the newest dot come first,
    // where the node order alone opened the left of the board first.
    const auto distance = [&](int32_t node) {
        if (last < 0) {
            return 0;
        }
        return std::max(std::abs(node / height - last / height),
                        std::abs(node % height - last % height));
    };
    std::stable_sort(out.begin(), out.end(), [&](const Candidate& a, const Candidate& b) {
        if (a.prior != b.prior) {
            return a.prior > b.prior;
        }
        const int32_t toA = distance(a.node);
        const int32_t toB = distance(b.node);
        return toA < toB || (toA == toB && a.node < b.node);
    });
}
