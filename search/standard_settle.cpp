#include "search/playout_board.h"

#include <algorithm>

// The standard rule on the playout board, step for step as Board settles it
// (docs/rules.md): loops through the newest dot only, the tightest round each
// of its free sides, and empty bases that capture an enemy dot put in them.

namespace {

// ring_ runs clockwise from north; even steps are orthogonal.
constexpr int32_t kEast = 2;

} // namespace

void PlayoutBoard::settleStandard(int32_t dot, int8_t c) {
    const int8_t owner = nodes_[dot].base;
    nodes_[dot].base = 0;
    const bool captured = mayCloseLoop(dot, c) && settleOwnLoops(dot, c);
    if (owner != 0 && owner != c) {
        if (captured) {
            dissolveBase(dot, owner);
        } else {
            captureInBase(dot, owner);
        }
    }
}

// A side that still reaches the edge past every live dot of c reaches it
// past a loop's dots too: no loop closes round it. The open-to-edge map,
// when it is up to date, spares the walks round an open dot.
bool PlayoutBoard::mayCloseLoop(int32_t dot, int8_t c) {
    if (!outsideValid_[c]) {
        return true;
    }
    for (int k = 0; k < 8; k += 2) {
        const int32_t side = dot + ring_[k];
        if (nodes_[side].color != c && !outside_[c][side]) {
            return true;
        }
    }
    return false;
}

// Step 1. The walk of the sharpest turns from start, keeping the side in
// direction gap on the same hand, round the live dots of c back to start; a
// spur walked in and out again is cut away. False when the walk meets the
// outer ring.
bool PlayoutBoard::walkLoop(int32_t start, int32_t gap, int8_t c, std::vector<int32_t>& path) {
    const uint32_t round = ++work_.stamp;
    path.clear();
    path.push_back(start);
    work_.seen[start] = round;
    int32_t current = start;
    int32_t back = gap - 1;
    // Every node is entered at most once from each of its 8 neighbours.
    const int32_t limit = nodeCount() * 8;
    for (int32_t steps = 0; steps < limit; ++steps) {
        int32_t found = -1;
        for (int32_t k = 1; k <= 8 && found < 0; ++k) {
            const int32_t direction = (back + k) & 7;
            const int32_t next = current + ring_[direction];
            if (!playable_[next]) {
                return false;
            }
            if (nodes_[next].color == c) {
                found = direction;
            }
        }
        if (found < 0) {
            return false;
        }
        current += ring_[found];
        back = (found + 4) & 7;
        if (current == start) {
            return true;
        }
        if (work_.seen[current] == round) {
            while (path.back() != current) {
                work_.seen[path.back()] = 0;
                path.pop_back();
            }
        } else {
            work_.seen[current] = round;
            path.push_back(current);
        }
    }
    return false;
}

// Step 2. The nodes reached from side by orthogonal steps, the walk's path as
// the wall. False when the fill reaches the outer ring.
bool PlayoutBoard::fillInside(int32_t side, std::vector<int32_t>& inside) {
    const uint32_t wall = work_.stamp;
    const uint32_t seen = ++work_.stamp;
    inside.clear();
    inside.push_back(side);
    work_.seen[side] = seen;
    for (size_t i = 0; i < inside.size(); ++i) {
        const int32_t at = inside[i];
        if (!playable_[at]) {
            return false;
        }
        for (int k = 0; k < 8; k += 2) {
            const int32_t next = at + ring_[k];
            if (work_.seen[next] != wall && work_.seen[next] != seen) {
                work_.seen[next] = seen;
                inside.push_back(next);
            }
        }
    }
    return true;
}

bool PlayoutBoard::findLoop(int32_t start, int32_t gap, int8_t c, Loop& loop) {
    return walkLoop(start, gap, c, loop.path) && fillInside(start + ring_[gap], loop.inside);
}

// Steps 1-3 for the newest dot: the loop of each free side that a live dot
// of c follows clockwise, each side once, settled shortest first.
bool PlayoutBoard::settleOwnLoops(int32_t dot, int8_t c) {
    int32_t sides[4];
    int32_t sideCount = 0;
    for (int32_t side = 0; side < 8; side += 2) {
        if (nodes_[dot + ring_[side]].color != c &&
            (nodes_[dot + ring_[side + 1]].color == c ||
             nodes_[dot + ring_[(side + 2) & 7]].color == c)) {
            sides[sideCount++] = side;
        }
    }
    if (sideCount < 2) {
        return false;
    }
    int32_t count = 0;
    for (int32_t i = 0; i < sideCount; ++i) {
        const int32_t sideNode = dot + ring_[sides[i]];
        bool seen = false;
        for (int32_t j = 0; j < count && !seen; ++j) {
            const std::vector<int32_t>& inside = work_.loops[work_.loopOrder[j]].inside;
            seen = std::find(inside.begin(), inside.end(), sideNode) != inside.end();
        }
        if (!seen && findLoop(dot, sides[i], c, work_.loops[count])) {
            work_.loopOrder[count] = count;
            ++count;
        }
    }
    std::stable_sort(work_.loopOrder.begin(), work_.loopOrder.begin() + count,
                     [&](int32_t a, int32_t b) {
                         return work_.loops[a].path.size() < work_.loops[b].path.size();
                     });
    bool captured = false;
    for (int32_t i = 0; i < count; ++i) {
        captured = settleLoop(work_.loops[work_.loopOrder[i]], c) || captured;
    }
    return captured;
}

// Step 3. A loop round a live enemy dot captures everything inside but the
// captor's live dots and frees the captor's captured ones; a loop round none
// makes the free nodes inside an empty base of c.
bool PlayoutBoard::settleLoop(const Loop& loop, int8_t c) {
    const bool holdsEnemy = std::any_of(loop.inside.begin(), loop.inside.end(), [&](int32_t at) {
        return nodes_[at].color > 0 && nodes_[at].color != c;
    });
    if (!holdsEnemy) {
        for (const int32_t at : loop.inside) {
            if (nodes_[at].color == 0 && nodes_[at].st == 0) {
                nodes_[at].base = c;
            }
        }
        return false;
    }
    for (const int32_t at : loop.inside) {
        nodes_[at].base = 0;
        if (nodes_[at].color == c) {
            continue;
        }
        if (nodes_[at].color == -c) {
            freeDot(at, c);
        } else {
            capture(at, c);
        }
    }
    for (const int32_t at : loop.path) {
        nodes_[at].isL = 1;
    }
    return true;
}

// A captured dot of c inside c's new loop is live again; it is a wall of c
// once more, so the open-to-edge maps are worked out afresh.
void PlayoutBoard::freeDot(int32_t node, int8_t c) {
    Node& n = nodes_[node];
    n.color = c;
    n.st = -1;
    n.isL = 0;
    --lost_[c];
    --gained_[captor_[node]];
    outsideValid_.fill(false);
}

// The empty base of owner that holds dot is no base any more.
void PlayoutBoard::dissolveBase(int32_t dot, int8_t owner) {
    work_.queue.assign(1, dot);
    nodes_[dot].base = 0;
    for (size_t i = 0; i < work_.queue.size(); ++i) {
        for (int k = 0; k < 8; k += 2) {
            const int32_t next = work_.queue[i] + ring_[k];
            if (nodes_[next].base == owner) {
                nodes_[next].base = 0;
                work_.queue.push_back(next);
            }
        }
    }
}

// Step 4. An enemy dot in owner's empty base that captured nothing: the
// tightest loop of owner round it, found from the first dot of owner to its
// west, captures it.
void PlayoutBoard::captureInBase(int32_t dot, int8_t owner) {
    const int32_t y = yOf(dot);
    Loop& loop = work_.loops[0];
    for (int32_t x = xOf(dot) - 1; x >= 1; --x) {
        const int32_t start = index(x, y);
        if (nodes_[start].color != owner || !findLoop(start, kEast, owner, loop)) {
            continue;
        }
        if (std::find(loop.inside.begin(), loop.inside.end(), dot) != loop.inside.end()) {
            settleLoop(loop, owner);
            return;
        }
    }
    dissolveBase(dot, owner);
}
