#include "search/playout_board.h"

#include <algorithm>

namespace {

// The order in which Board's loop search tries its moves, by direction code.
constexpr int8_t kMoveOrder[] = {2, 4, 5, 6, 8, 1, 3, 7, 9};
constexpr int8_t kNoStep = 5;

// For each pattern of walls on the eight neighbours (bit i for ring cell i,
// starting above and turning clockwise): whether the open sides left, right,
// above and below fall into more than one open run of the ring, so that a dot
// in the middle may part them.
struct CutTable {
    std::array<bool, 256> cuts{};
    CutTable() {
        for (int mask = 0; mask < 256; ++mask) {
            int start = -1;
            for (int i = 0; i < 8; ++i) {
                if (mask & (1 << i)) {
                    start = i;
                    break;
                }
            }
            if (start < 0) {
                continue;
            }
            int runs = 0;
            bool runHasSide = false;
            for (int k = 1; k <= 8; ++k) {
                const int i = (start + k) % 8;
                if (mask & (1 << i)) {
                    runs += runHasSide;
                    runHasSide = false;
                } else if (i % 2 == 0) {
                    runHasSide = true;
                }
            }
            cuts[mask] = runs >= 2;
        }
    }
};

const CutTable kCutTable;

} // namespace

void PlayoutBoard::load(const StrongPosition& position) {
    rule_ = position.rule;
    width_ = position.width;
    height_ = position.height;
    playerCount_ = position.playerCount;
    const int32_t n = nodeCount();
    nodes_.assign(n, Node{});
    playable_.assign(n, 0);
    edge_.assign(n, 0);
    for (int32_t x = 0; x < width_; ++x) {
        for (int32_t y = 0; y < height_; ++y) {
            const int32_t i = index(x, y);
            playable_[i] = x >= 1 && x <= width_ - 2 && y >= 1 && y <= height_ - 2;
            // Board's fill stops on the first and last playable row and column's
            // outer neighbours; the ring round the board counts as reached too.
            edge_[i] = x <= 1 || x >= width_ - 2 || y <= 1 || y >= height_ - 2;
        }
    }
    const bool hasStates = static_cast<int32_t>(position.st.size()) == n;
    const bool hasOutlines = static_cast<int32_t>(position.isL.size()) == n;
    const bool hasBases = static_cast<int32_t>(position.emptyBase.size()) == n;
    captor_.assign(n, 0);
    coded_.clear();
    coded_.reserve(static_cast<size_t>(n) * 4);
    for (int32_t i = 0; i < n; ++i) {
        Node& node = nodes_[i];
        node.color = position.color[i];
        if (hasStates) {
            node.st = position.st[i];
        } else if (node.color > 0) {
            node.st = -1;
        } else if (node.color < 0 || (playable_[i] && !position.open[i])) {
            node.st = -5;
        }
        node.isL = hasOutlines ? position.isL[i] : 0;
        node.base = hasBases ? position.emptyBase[i] : 0;
        // Who took a dot before the search is known only with two players.
        if (node.color < 0 && playerCount_ == 2) {
            captor_[i] = static_cast<int8_t>(3 + node.color);
        }
        if (node.st > 0) {
            coded_.push_back(i);
        }
    }
    for (int8_t code = 1; code <= 9; ++code) {
        step_[code] = ((code - 1) / 3 - 1) * height_ + (code - 1) % 3 - 1;
    }
    ring_ = {-1, height_ - 1, height_, height_ + 1, 1, -height_ + 1, -height_, -height_ - 1};

    work_.loop.assign(n + 1, 0);
    work_.candidates.clear();
    work_.candidates.reserve(n);
    work_.stack.assign(n + 1, 0);
    work_.visited.assign(n + 1, 0);
    work_.seen.assign(n, 0);
    work_.verdictStamp.assign(n, 0);
    work_.verdict.assign(n, 0);
    work_.stamp = 0;
    work_.verdictRound = 0;
    for (auto& map : outside_) {
        map.assign(n, 0);
    }
    outsideValid_.fill(false);
    shutInEnemies_.fill(0);
    lost_.fill(0);
    gained_.fill(0);

    free_.clear();
    free_.reserve(n);
    freeSlot_.assign(n, -1);
    for (int32_t i = 0; i < n; ++i) {
        if (canTakeDot(i)) {
            freeSlot_[i] = static_cast<int32_t>(free_.size());
            free_.push_back(i);
        }
    }
    chain_.assign(n, -1);
    box_.assign(n, Box{});
    for (int32_t i = 0; i < n; ++i) {
        if (nodes_[i].color > 0) {
            joinChains(i);
        }
    }
    for (Loop& loop : work_.loops) {
        loop.path.reserve(n);
        loop.inside.reserve(n);
    }
    work_.queue.reserve(n);
    for (auto& list : shutInList_) {
        list.clear();
        list.reserve(n);
    }
    shutInListed_.fill(false);
    last_ = -1;
    previous_ = -1;
    lastColor_ = 0;
    if (position.dots.size() >= 2) {
        const Cell& dot = position.dots[position.dots.size() - 2];
        previous_ = index(dot.x, dot.y);
    }
    if (!position.dots.empty()) {
        const Cell& dot = position.dots.back();
        last_ = index(dot.x, dot.y);
        lastColor_ = static_cast<int8_t>(dot.color);
    }
}

int32_t PlayoutBoard::chainOf(int32_t node) {
    while (chain_[node] != node) {
        chain_[node] = chain_[chain_[node]];
        node = chain_[node];
    }
    return node;
}

void PlayoutBoard::joinChains(int32_t node) {
    const int8_t x = static_cast<int8_t>(xOf(node));
    const int8_t y = static_cast<int8_t>(yOf(node));
    chain_[node] = node;
    box_[node] = Box{x, x, y, y};
    const int8_t color = nodes_[node].color;
    for (int k = 0; k < 8; ++k) {
        const int32_t next = node + ring_[k];
        if (nodes_[next].color != color || chain_[next] < 0) {
            continue;
        }
        const int32_t a = chainOf(node);
        const int32_t b = chainOf(next);
        if (a == b) {
            continue;
        }
        chain_[b] = a;
        Box& box = box_[a];
        const Box& other = box_[b];
        box.minX = std::min(box.minX, other.minX);
        box.maxX = std::max(box.maxX, other.maxX);
        box.minY = std::min(box.minY, other.minY);
        box.maxY = std::max(box.maxY, other.maxY);
    }
}

// Whether a loop through node could hold a shut-in enemy dot: one must lie
// strictly inside the box of the node's chain.
bool PlayoutBoard::enemyShutInNear(int32_t node, int8_t c) {
    std::vector<int32_t>& list = shutInList_[c];
    if (!shutInListed_[c]) {
        list.clear();
        for (int32_t i = 0; i < nodeCount(); ++i) {
            if (nodes_[i].color > 0 && nodes_[i].color != c && !outside_[c][i]) {
                list.push_back(i);
            }
        }
        shutInListed_[c] = true;
    }
    const Box& box = box_[chainOf(node)];
    for (const int32_t enemy : list) {
        const int32_t x = xOf(enemy);
        const int32_t y = yOf(enemy);
        if (nodes_[enemy].color > 0 && x > box.minX && x < box.maxX && y > box.minY &&
            y < box.maxY) {
            return true;
        }
    }
    return false;
}

void PlayoutBoard::removeFree(int32_t node) {
    const int32_t slot = freeSlot_[node];
    if (slot < 0) {
        return;
    }
    const int32_t moved = free_.back();
    free_[slot] = moved;
    freeSlot_[moved] = slot;
    free_.pop_back();
    freeSlot_[node] = -1;
}

bool PlayoutBoard::mayCutOff(int32_t node, int8_t color) const {
    int mask = 0;
    for (int i = 0; i < 8; ++i) {
        mask |= isWall(node + ring_[i], color) << i;
    }
    return kCutTable.cuts[mask];
}

bool PlayoutBoard::shutInBy(int32_t node, int8_t color) {
    if (!outsideValid_[color]) {
        refreshOutside(color);
    }
    return !outside_[color][node];
}

// Every node that Board's fill would see reach the border, found in one sweep
// from the border inwards.
void PlayoutBoard::refreshOutside(int8_t c) {
    std::vector<uint8_t>& outside = outside_[c];
    std::fill(outside.begin(), outside.end(), 0);
    int32_t top = 0;
    const int32_t n = nodeCount();
    for (int32_t i = 0; i < n; ++i) {
        if (edge_[i] && !isWall(i, c)) {
            outside[i] = 1;
            work_.stack[top++] = i;
        }
    }
    while (top > 0) {
        const int32_t at = work_.stack[--top];
        for (int k = 0; k < 8; k += 2) {
            const int32_t next = at + ring_[k];
            if (next >= 0 && next < n && !outside[next] && !isWall(next, c)) {
                outside[next] = 1;
                work_.stack[top++] = next;
            }
        }
    }
    int32_t shutIn = 0;
    for (int32_t i = 0; i < n; ++i) {
        shutIn += nodes_[i].color > 0 && nodes_[i].color != c && !outside[i];
    }
    shutInEnemies_[c] = shutIn;
    shutInListed_[c] = false;
    outsideValid_[c] = true;
}

void PlayoutBoard::play(int32_t node, int8_t color) {
    // Step 1. The dot itself, and what it changes in the open-to-edge maps.
    bool cuts = false;
    for (int8_t c = 1; c <= kMaxColors; ++c) {
        if (!outsideValid_[c]) {
            continue;
        }
        if (c != color) {
            countShutIn(c, !outside_[c][node]);
        } else {
            cuts = outside_[c][node] && mayCutOff(node, c);
            outside_[c][node] = 0;
        }
    }
    Node& placed = nodes_[node];
    placed.color = color;
    placed.st = -1;
    placed.isL = 0;
    removeFree(node);
    joinChains(node);
    previous_ = last_;
    last_ = node;
    lastColor_ = color;
    if (cuts) {
        cutOff(node, color);
    }
    settleNewest();
}

void PlayoutBoard::settleNewest() {
    if (last_ < 0) {
        return;
    }
    if (rule_ == CaptureRule::Standard) {
        settleStandard(last_, lastColor_);
        return;
    }
    // Step 2. The scan round the newest dot: its own colour's loops first,
    // then those of any colour.
    const int32_t lx = xOf(last_);
    const int32_t ly = yOf(last_);
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t x = lx - 2; x <= lx + 2; ++x) {
            for (int32_t y = ly - 2; y <= ly + 2; ++y) {
                if (x < 1 || x >= width_ || y < 1 || y >= height_) {
                    continue;
                }
                const int32_t at = index(x, y);
                if ((pass == 1 || nodes_[at].color == lastColor_) && isLiveFreeDot(at)) {
                    tryCapture(at);
                }
            }
        }
    }
}

// A new dot of c that may part the open area round it: each side of it is
// searched for the edge, and a side that no longer reaches it is shut in.
void PlayoutBoard::cutOff(int32_t node, int8_t c) {
    constexpr int32_t kSearchLimit = 400;
    std::vector<uint8_t>& outside = outside_[c];
    std::array<uint32_t, 4> reachedStamps{};
    int32_t reachedCount = 0;
    for (int k = 0; k < 8; k += 2) {
        const int32_t side = node + ring_[k];
        if (!outside[side] || isWall(side, c)) {
            continue;
        }
        bool known = false;
        for (int32_t r = 0; r < reachedCount; ++r) {
            known = known || work_.seen[side] == reachedStamps[r];
        }
        if (known) {
            continue;
        }
        ++work_.stamp;
        int32_t top = 0;
        int32_t seenCount = 0;
        work_.stack[top++] = side;
        work_.seen[side] = work_.stamp;
        work_.visited[seenCount++] = side;
        bool reached = false;
        while (top > 0 && !reached && seenCount < kSearchLimit) {
            const int32_t at = work_.stack[--top];
            if (edge_[at]) {
                reached = true;
                break;
            }
            for (int j = 0; j < 8; j += 2) {
                const int32_t next = at + ring_[j];
                if (work_.seen[next] != work_.stamp && !isWall(next, c)) {
                    work_.seen[next] = work_.stamp;
                    work_.stack[top++] = next;
                    work_.visited[seenCount++] = next;
                }
            }
        }
        if (reached) {
            reachedStamps[reachedCount++] = work_.stamp;
            continue;
        }
        if (top > 0) {
            outsideValid_[c] = false;
            return;
        }
        for (int32_t i = 0; i < seenCount; ++i) {
            const int32_t at = work_.visited[i];
            outside[at] = 0;
            countShutIn(c, nodes_[at].color > 0 && nodes_[at].color != c);
        }
    }
}

// A dot of c captured is no wall of c any more: the open area grows through it.
void PlayoutBoard::reopen(int32_t node, int8_t c) {
    std::vector<uint8_t>& outside = outside_[c];
    bool joins = edge_[node];
    for (int k = 0; k < 8 && !joins; k += 2) {
        joins = outside[node + ring_[k]] != 0;
    }
    if (!joins) {
        return;
    }
    int32_t top = 0;
    work_.stack[top++] = node;
    outside[node] = 1;
    while (top > 0) {
        const int32_t at = work_.stack[--top];
        countShutIn(c, -(nodes_[at].color > 0 && nodes_[at].color != c));
        for (int k = 0; k < 8; k += 2) {
            const int32_t next = at + ring_[k];
            if (!outside[next] && playable_[next] && !isWall(next, c)) {
                outside[next] = 1;
                work_.stack[top++] = next;
            }
        }
    }
}

int32_t PlayoutBoard::shutsInAt(int32_t node, int8_t color, int32_t limit) {
    if (!mayCutOff(node, color)) {
        return 0;
    }
    Node& placed = nodes_[node];
    const Node before = placed;
    placed.color = color;
    placed.st = -1;
    int32_t enemies = 0;
    const uint32_t firstStamp = work_.stamp + 1;
    for (int k = 0; k < 8; k += 2) {
        const int32_t side = node + ring_[k];
        if (isWall(side, color) || work_.seen[side] >= firstStamp) {
            continue;
        }
        ++work_.stamp;
        int32_t top = 0;
        int32_t seenCount = 0;
        int32_t found = 0;
        work_.stack[top++] = side;
        work_.seen[side] = work_.stamp;
        ++seenCount;
        bool open = false;
        while (top > 0) {
            const int32_t at = work_.stack[--top];
            if (edge_[at] || seenCount > limit) {
                open = true;
                break;
            }
            found += nodes_[at].color > 0 && nodes_[at].color != color;
            for (int j = 0; j < 8; j += 2) {
                const int32_t next = at + ring_[j];
                if (work_.seen[next] != work_.stamp && !isWall(next, color)) {
                    work_.seen[next] = work_.stamp;
                    work_.stack[top++] = next;
                    ++seenCount;
                }
            }
        }
        if (!open) {
            enemies += found;
        }
    }
    placed = before;
    return enemies;
}

int32_t PlayoutBoard::threatsAfter(int32_t node, int8_t color, int32_t around, int32_t limit) {
    Node& placed = nodes_[node];
    const Node before = placed;
    placed.color = color;
    placed.st = -1;
    int32_t threats = 0;
    for (int k = 0; k < 8; ++k) {
        const int32_t next = around + ring_[k];
        if (next != node && canTakeDot(next) && shutsInAt(next, color, limit) > 0) {
            ++threats;
        }
    }
    placed = before;
    return threats;
}

void PlayoutBoard::writeCode(int32_t node, int8_t code) {
    if (nodes_[node].st <= 0) {
        coded_.push_back(node);
    }
    nodes_[node].st = code;
}

void PlayoutBoard::resetCodes() {
    for (const int32_t node : coded_) {
        if (nodes_[node].st > 0 && nodes_[node].color != 0) {
            nodes_[node].st = -1;
        }
    }
    coded_.clear();
}

// Board's findLoop step by step, including the codes it leaves behind: later
// searches of the same scan depend on them.
bool PlayoutBoard::findLoop(int32_t at, int32_t from, int32_t start) {
    Node& node = nodes_[at];
    if (node.st == -5) {
        return false;
    }
    const int32_t d = at - from;
    const bool diagonal =
        d == height_ + 1 || d == height_ - 1 || d == -height_ + 1 || d == -height_ - 1;
    if (at == start && diagonal) {
        return true;
    }
    if (node.st > 0) {
        return false;
    }
    for (const int8_t code : kMoveOrder) {
        if (code == kNoStep) {
            if (!diagonal) {
                writeCode(at, kNoStep);
            }
            continue;
        }
        const int32_t next = at + step_[code];
        if (nodes_[next].color != node.color || next == from) {
            continue;
        }
        writeCode(at, code);
        if (findLoop(next, at, start)) {
            return true;
        }
    }
    nodes_[from].st = -1;
    return false;
}

int32_t PlayoutBoard::traceLoop(int32_t start) {
    int32_t count = 0;
    int32_t at = start;
    for (;;) {
        work_.loop[count++] = at;
        Node& node = nodes_[at];
        // Board stops on -1 alone; a loop's codes always lead back to a node at -1.
        if (node.st <= 0) {
            return count - 1;
        }
        const int8_t code = node.st;
        node.st = -1;
        at += step_[code];
    }
}

// Board's fill from start, answered for the whole area it sweeps at once:
// every node it meets shares the start's answer.
bool PlayoutBoard::regionShutIn(int32_t start, int8_t c) {
    if (work_.verdictStamp[start] == work_.verdictRound) {
        return work_.verdict[start];
    }
    ++work_.stamp;
    int32_t top = 0;
    int32_t seenCount = 0;
    work_.stack[top++] = start;
    work_.seen[start] = work_.stamp;
    work_.visited[seenCount++] = start;
    bool reached = false;
    while (top > 0 && !reached) {
        const int32_t at = work_.stack[--top];
        if (edge_[at]) {
            reached = true;
            break;
        }
        for (int k = 0; k < 8; k += 2) {
            const int32_t next = at + ring_[k];
            if (work_.seen[next] != work_.stamp && !isWall(next, c)) {
                work_.seen[next] = work_.stamp;
                work_.stack[top++] = next;
                work_.visited[seenCount++] = next;
            }
        }
    }
    for (int32_t i = 0; i < seenCount; ++i) {
        work_.verdictStamp[work_.visited[i]] = work_.verdictRound;
        work_.verdict[work_.visited[i]] = !reached;
    }
    return !reached;
}

void PlayoutBoard::capture(int32_t node, int8_t captor) {
    Node& n = nodes_[node];
    const int8_t owner = n.color;
    if (owner > 0) {
        ++lost_[owner];
        ++gained_[captor];
        captor_[node] = captor;
        for (int8_t c = 1; c <= kMaxColors; ++c) {
            if (c != owner && outsideValid_[c] && !outside_[c][node]) {
                countShutIn(c, -1);
            }
        }
        n.color = static_cast<int8_t>(-owner);
        if (outsideValid_[owner]) {
            reopen(node, owner);
        }
    }
    n.st = -5;
    n.isL = 0;
    removeFree(node);
}

bool PlayoutBoard::loopCaptures(int32_t count) {
    const int8_t c = nodes_[work_.loop[0]].color;
    ++work_.verdictRound;
    // Step 1. Horizontal extent of the loop.
    int32_t minX = xOf(work_.loop[0]);
    int32_t maxX = minX;
    for (int32_t i = 1; i < count; ++i) {
        minX = std::min(minX, xOf(work_.loop[i]));
        maxX = std::max(maxX, xOf(work_.loop[i]));
    }
    // Step 2. Columns strictly inside, rows strictly between the loop's nodes.
    bool captureExists = false;
    std::vector<int32_t>& found = work_.candidates;
    found.clear();
    for (int32_t column = minX + 1; column < maxX; ++column) {
        int32_t minY = height_;
        int32_t maxY = -1;
        for (int32_t i = 0; i < count; ++i) {
            if (xOf(work_.loop[i]) == column) {
                minY = std::min(minY, yOf(work_.loop[i]));
                maxY = std::max(maxY, yOf(work_.loop[i]));
            }
        }
        for (int32_t row = minY + 1; row < maxY; ++row) {
            const int32_t at = index(column, row);
            const Node& node = nodes_[at];
            if (node.st == -5 || node.color < 0 || node.color == c) {
                continue;
            }
            if (node.color == 0) {
                found.push_back(at);
                continue;
            }
            if (regionShutIn(at, c)) {
                found.push_back(at);
                captureExists = true;
            }
        }
    }
    // Step 3. Only a shut-in live dot of another colour makes a capture.
    if (!captureExists) {
        return false;
    }
    // Step 4. Capture every candidate that is still shut in.
    for (const int32_t at : found) {
        if (regionShutIn(at, c)) {
            capture(at, c);
        }
    }
    return true;
}

bool PlayoutBoard::tryCapture(int32_t node) {
    const int8_t c = nodes_[node].color;
    // A colour that shuts in no enemy dot anywhere captures nothing: what the
    // search would leave is only its codes reset.
    if (!outsideValid_[c]) {
        refreshOutside(c);
    }
    if (shutInEnemies_[c] == 0 || !enemyShutInNear(node, c)) {
        resetCodes();
        return false;
    }
    // Step 1. One search from the node per live free dot of its block, until one closes.
    bool found = false;
    for (int32_t i = -1; i <= 1 && !found; ++i) {
        for (int32_t j = -1; j <= 1 && !found; ++j) {
            if (isLiveFreeDot(node + i * height_ + j)) {
                found = findLoop(node, node, node);
            }
        }
    }
    // Step 2. Trace the loop and look inside it.
    if (found) {
        const int32_t count = traceLoop(node);
        if (loopCaptures(count)) {
            for (int32_t i = 0; i < count; ++i) {
                nodes_[work_.loop[i]].isL = 1;
            }
            return true;
        }
    }
    // Step 3. Nothing captured: no direction code survives.
    resetCodes();
    return false;
}
