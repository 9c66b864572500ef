#include "computer/capture_filter.h"

#include "board/capture.h"
#include "board/placement.h"
#include "computer/trial.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool isLater(int32_t x, int32_t y, const TrialDot* later, int laterCount) {
    for (int k = 0; k < laterCount; ++k) {
        if (later[k].x == x && later[k].y == y) {
            return true;
        }
    }
    return false;
}

// A new wall cuts nothing off when the free 4-neighbours around it stay
// joined through its eight neighbours: any path through it can go round.
// Bit k of the pattern is ring node k (clockwise from above) being passable.
bool ringCutsNothing(unsigned passable) {
    int first = 0;
    while (first < 8 && (passable >> first & 1U) != 0) {
        ++first;
    }
    if (first == 8) {
        return true;
    }
    // Count the runs of passable ring nodes that hold a 4-neighbour (even k).
    int runs = 0;
    bool inRun = false;
    bool runHasSide = false;
    for (int step = 1; step <= 8; ++step) {
        const int k = (first + step) % 8;
        if ((passable >> k & 1U) != 0) {
            inRun = true;
            runHasSide = runHasSide || k % 2 == 0;
        } else if (inRun) {
            runs += runHasSide;
            inRun = false;
            runHasSide = false;
        }
    }
    return runs <= 1;
}

const std::array<bool, 256>& ringTable() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> cuts{};
        for (unsigned passable = 0; passable < 256; ++passable) {
            cuts[passable] = ringCutsNothing(passable);
        }
        return cuts;
    }();
    return table;
}

} // namespace

void CaptureFilter::Box::add(const Box& other) {
    minX = std::min(minX, other.minX);
    maxX = std::max(maxX, other.maxX);
    minY = std::min(minY, other.minY);
    maxY = std::max(maxY, other.maxY);
}

// The searches of one move prepare the same position again and again; what
// is prepared depends on the colours of the grid alone.
CaptureFilter::Prepared& CaptureFilter::lastPrepared() {
    thread_local Prepared prepared;
    return prepared;
}

void CaptureFilter::prepare(int32_t c) {
    ColourView& colour = views_[static_cast<size_t>(c)];
    if (colour.ready) {
        return;
    }
    Prepared& last = lastPrepared();
    const std::vector<Cell>& cells = board_.grid.cells();
    const bool same =
        last.width == board_.width && last.height == board_.height &&
        last.colours.size() == cells.size() &&
        std::equal(cells.begin(), cells.end(), last.colours.begin(),
                   [](const Cell& node, int32_t colourThen) { return node.color == colourThen; });
    if (!same) {
        last.width = board_.width;
        last.height = board_.height;
        last.colours.resize(cells.size());
        std::transform(cells.begin(), cells.end(), last.colours.begin(),
                       [](const Cell& node) { return node.color; });
        for (ColourView& view : last.views) {
            view.ready = false;
        }
    }
    ColourView& kept = last.views[static_cast<size_t>(c)];
    if (!kept.ready) {
        build(kept, c);
    }
    colour = kept;
}

void CaptureFilter::build(ColourView& colour, int32_t c) const {
    colour.ready = true;
    const int32_t width = board_.width;
    const int32_t height = board_.height;
    colour.reaches.assign(static_cast<size_t>(width) * height, 0);
    colour.towardRing.assign(static_cast<size_t>(width) * height, -1);
    // The fill succeeds on the frame (x = 1, y = 1, x = width - 1, y = height - 1)
    // and passes every node that is not a dot of c; it never enters x = 0 or y = 0.
    const auto onFrame = [&](int32_t x, int32_t y) {
        return x == 1 || y == 1 || x == width - 1 || y == height - 1;
    };
    // Breadth first, so that the path each node keeps towards the ring is short.
    std::vector<int32_t> queue;
    for (int32_t x = 1; x < width; ++x) {
        for (int32_t y = 1; y < height; ++y) {
            if (onFrame(x, y) && board_.grid[x][y].color != c) {
                colour.reaches[index(x, y)] = 1;
                queue.push_back(x * height + y);
            }
        }
    }
    for (size_t head = 0; head < queue.size(); ++head) {
        const int32_t at = queue[head];
        const int32_t x = at / height;
        const int32_t y = at % height;
        const int32_t nx[] = {x, x, x - 1, x + 1};
        const int32_t ny[] = {y - 1, y + 1, y, y};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < 2 || ny[k] < 2 || nx[k] > width - 2 || ny[k] > height - 2) {
                continue;
            }
            uint8_t& reaches = colour.reaches[index(nx[k], ny[k])];
            if (!reaches && board_.grid[nx[k]][ny[k]].color != c) {
                reaches = 1;
                colour.towardRing[index(nx[k], ny[k])] = at;
                queue.push_back(nx[k] * height + ny[k]);
            }
        }
    }
    numberPaths(colour, queue);
    sumShutIn(colour, c);
    labelChains(colour, c);
}

// Numbers the tree of the paths to the ring in pre-order: the path of a node
// passes through t exactly when t's span holds the node's number.
void CaptureFilter::numberPaths(ColourView& colour, const std::vector<int32_t>& order) const {
    const size_t nodes = static_cast<size_t>(board_.width) * board_.height;
    std::vector<int32_t> firstChild(nodes, -1);
    std::vector<int32_t> nextSibling(nodes, -1);
    for (size_t k = order.size(); k-- > 0;) {
        const int32_t at = order[k];
        const int32_t parent = colour.towardRing[static_cast<size_t>(at)];
        if (parent >= 0) {
            nextSibling[static_cast<size_t>(at)] = firstChild[static_cast<size_t>(parent)];
            firstChild[static_cast<size_t>(parent)] = at;
        }
    }
    colour.enter.assign(nodes, 0);
    colour.leave.assign(nodes, -1);
    int32_t clock = 0;
    std::vector<int32_t> stack;
    for (const int32_t root : order) {
        if (colour.towardRing[static_cast<size_t>(root)] >= 0) {
            continue;
        }
        colour.enter[static_cast<size_t>(root)] = clock++;
        stack.push_back(root);
        while (!stack.empty()) {
            const auto top = static_cast<size_t>(stack.back());
            const int32_t child = firstChild[top];
            if (child >= 0) {
                firstChild[top] = nextSibling[static_cast<size_t>(child)];
                colour.enter[static_cast<size_t>(child)] = clock++;
                stack.push_back(child);
            } else {
                colour.leave[top] = clock;
                stack.pop_back();
            }
        }
    }
}

// Prefix sums over the grid, so that any box can be asked in constant time.
void CaptureFilter::sumShutIn(ColourView& colour, int32_t c) const {
    const int32_t width = board_.width;
    const int32_t height = board_.height;
    const auto at = [&](int32_t x, int32_t y) { return static_cast<size_t>(x) * (height + 1) + y; };
    colour.shutIn.assign(static_cast<size_t>(width + 1) * (height + 1), 0);
    colour.noneShutIn = true;
    colour.noOtherDots = true;
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            const Cell& node = board_.grid[x][y];
            const bool shut = node.color > 0 && node.color != c && !colour.reaches[index(x, y)];
            colour.noneShutIn = colour.noneShutIn && !shut;
            colour.noOtherDots = colour.noOtherDots && !(node.color > 0 && node.color != c);
            colour.shutIn[at(x + 1, y + 1)] = colour.shutIn[at(x, y + 1)] +
                                              colour.shutIn[at(x + 1, y)] -
                                              colour.shutIn[at(x, y)] + (shut ? 1 : 0);
        }
    }
}

// The loop search steps only between live dots of its colour that are
// neighbours, so a loop never leaves the chain of its start.
void CaptureFilter::labelChains(ColourView& colour, int32_t c) const {
    const int32_t width = board_.width;
    const int32_t height = board_.height;
    colour.chain.assign(static_cast<size_t>(width) * height, 0);
    colour.chainBoxes.clear();
    std::vector<int32_t> stack;
    for (int32_t x = 1; x < width - 1; ++x) {
        for (int32_t y = 1; y < height - 1; ++y) {
            if (board_.grid[x][y].color != c || colour.chain[index(x, y)] != 0) {
                continue;
            }
            colour.chainBoxes.push_back(Box{x, x, y, y});
            const auto label = static_cast<int32_t>(colour.chainBoxes.size());
            Box& box = colour.chainBoxes.back();
            colour.chain[index(x, y)] = label;
            stack.push_back(x * height + y);
            while (!stack.empty()) {
                const int32_t px = stack.back() / height;
                const int32_t py = stack.back() % height;
                stack.pop_back();
                box.add(Box{px, px, py, py});
                for (int32_t i = px - 1; i <= px + 1; ++i) {
                    for (int32_t j = py - 1; j <= py + 1; ++j) {
                        if (board_.grid[i][j].color == c && colour.chain[index(i, j)] == 0) {
                            colour.chain[index(i, j)] = label;
                            stack.push_back(i * height + j);
                        }
                    }
                }
            }
        }
    }
}

// The box of the chain through (x, y) with the trial dots of c standing: the
// base chains around it and around every trial dot of c joined to it.
CaptureFilter::Box CaptureFilter::chainBox(const ColourView& colour, int32_t x, int32_t y,
                                           int32_t c, const TrialDot* trials, int count) const {
    Box box{x, x, y, y};
    int32_t chains[40];
    int chainCount = 0;
    const auto addAround = [&](int32_t px, int32_t py) {
        for (int32_t i = px - 1; i <= px + 1; ++i) {
            for (int32_t j = py - 1; j <= py + 1; ++j) {
                const int32_t label = colour.chain[index(i, j)];
                if (label != 0 &&
                    std::find(chains, chains + chainCount, label) == chains + chainCount) {
                    chains[chainCount++] = label;
                }
            }
        }
    };
    addAround(x, y);
    bool joined[4] = {};
    for (int k = 0; k < count; ++k) {
        joined[k] = trials[k].x == x && trials[k].y == y;
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (int k = 0; k < count; ++k) {
            const TrialDot& trial = trials[k];
            if (joined[k] || trial.color != c) {
                continue;
            }
            bool touches = false;
            for (int32_t i = trial.x - 1; i <= trial.x + 1 && !touches; ++i) {
                for (int32_t j = trial.y - 1; j <= trial.y + 1 && !touches; ++j) {
                    const int32_t label = colour.chain[index(i, j)];
                    touches = (i == x && j == y) ||
                              (label != 0 && std::find(chains, chains + chainCount, label) !=
                                                 chains + chainCount);
                    for (int m = 0; m < count && !touches; ++m) {
                        touches = joined[m] && trials[m].x == i && trials[m].y == j;
                    }
                }
            }
            if (touches) {
                joined[k] = true;
                grew = true;
                box.add(Box{trial.x, trial.x, trial.y, trial.y});
                addAround(trial.x, trial.y);
            }
        }
    }
    for (int k = 0; k < chainCount; ++k) {
        box.add(colour.chainBoxes[static_cast<size_t>(chains[k] - 1)]);
    }
    return box;
}

// The capture test looks only at nodes strictly inside the loop's box.
bool CaptureFilter::shutInInside(const ColourView& colour, const Box& box) const {
    const int32_t x0 = box.minX + 1;
    const int32_t x1 = box.maxX - 1;
    const int32_t y0 = box.minY + 1;
    const int32_t y1 = box.maxY - 1;
    if (x0 > x1 || y0 > y1) {
        return false;
    }
    const int32_t height = board_.height;
    const auto at = [&](int32_t x, int32_t y) { return static_cast<size_t>(x) * (height + 1) + y; };
    const std::vector<int32_t>& sums = colour.shutIn;
    return sums[at(x1 + 1, y1 + 1)] - sums[at(x0, y1 + 1)] - sums[at(x1 + 1, y0)] +
               sums[at(x0, y0)] >
           0;
}

// The loop search closes only by a diagonal step back into the start, after
// leaving it through another neighbour; dots with a code are never entered.
bool CaptureFilter::closesNoLoop(int32_t x, int32_t y, int32_t c) const {
    int open = 0;
    int diagonal = 0;
    for (int32_t i = x - 1; i <= x + 1; ++i) {
        for (int32_t j = y - 1; j <= y + 1; ++j) {
            const Cell& node = board_.grid[i][j];
            if ((i != x || j != y) && node.color == c && node.st <= 0) {
                ++open;
                diagonal += i != x && j != y;
            }
        }
    }
    return open < 2 || diagonal == 0;
}

bool CaptureFilter::cutsNothing(const TrialDot& trial, int32_t c, const TrialDot* later,
                                int laterCount) const {
    const int32_t x = trial.x;
    const int32_t y = trial.y;
    if (x < 2 || y < 2 || x > board_.width - 2 || y > board_.height - 2) {
        return false;
    }
    static constexpr int32_t ringX[] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int32_t ringY[] = {-1, -1, 0, 1, 1, 1, 0, -1};
    unsigned passable = 0;
    for (int k = 0; k < 8; ++k) {
        const int32_t i = x + ringX[k];
        const int32_t j = y + ringY[k];
        if (board_.grid[i][j].color != c || isLater(i, j, later, laterCount)) {
            passable |= 1U << k;
        }
    }
    return ringTable()[passable];
}

bool CaptureFilter::isWall(int32_t x, int32_t y, int32_t c, const TrialDot* trials,
                           int count) const {
    const Cell& node = board_.grid[x][y];
    return (node.color == c && node.st != 0) || isLater(x, y, trials, count);
}

// The base's path from (x, y) to the ring still stands when no trial dot is on
// it (the frame nodes end it).
bool CaptureFilter::keepsPathToRing(const ColourView& colour, int32_t x, int32_t y,
                                    const TrialDot* trials, int count) const {
    const size_t at = index(x, y);
    if (!colour.reaches[at]) {
        return false;
    }
    const int32_t number = colour.enter[at];
    for (int k = 0; k < count; ++k) {
        const size_t trial = index(trials[k].x, trials[k].y);
        if (colour.enter[trial] <= number && number < colour.leave[trial]) {
            return false;
        }
    }
    return true;
}

// A live dot that reached the ring and no longer does had its path through a
// trial dot: it shares a region with a 4-neighbour of that trial dot which
// reached the ring. When the settled trials shut in no live dot, that trial
// dot is one of the others. Fills from those neighbours until they reach it.
bool CaptureFilter::shutInNoLiveDot(int32_t c, const TrialDot* trials, int count, int settled) {
    const int32_t width = board_.width;
    const int32_t height = board_.height;
    const ColourView& colour = views_[static_cast<size_t>(c)];
    if (filled_.empty()) {
        filled_.assign(static_cast<size_t>(width) * height, 0);
    }
    ++fill_;
    for (int t = settled; t < count; ++t) {
        const int32_t x = trials[t].x;
        const int32_t y = trials[t].y;
        const int32_t nx[] = {x, x, x - 1, x + 1};
        const int32_t ny[] = {y - 1, y + 1, y, y};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < 1 || ny[k] < 1 || filled_[index(nx[k], ny[k])] == fill_ ||
                !colour.reaches[index(nx[k], ny[k])] || isWall(nx[k], ny[k], c, trials, count)) {
                continue;
            }
            bool reachesRing = false;
            bool holdsLiveDot = false;
            fillStack_.clear();
            fillStack_.push_back(nx[k] * height + ny[k]);
            filled_[index(nx[k], ny[k])] = fill_;
            while (!fillStack_.empty()) {
                const int32_t i = fillStack_.back() / height;
                const int32_t j = fillStack_.back() % height;
                fillStack_.pop_back();
                const Cell& node = board_.grid[i][j];
                holdsLiveDot = holdsLiveDot || (node.color > 0 && node.color != c);
                if (keepsPathToRing(colour, i, j, trials, count)) {
                    reachesRing = true;
                    break;
                }
                const int32_t mx[] = {i, i, i - 1, i + 1};
                const int32_t my[] = {j - 1, j + 1, j, j};
                for (int m = 0; m < 4; ++m) {
                    int32_t& stamp = filled_[index(mx[m], my[m])];
                    if (stamp != fill_ && !isWall(mx[m], my[m], c, trials, count)) {
                        stamp = fill_;
                        fillStack_.push_back(mx[m] * height + my[m]);
                    }
                }
            }
            if (!reachesRing && holdsLiveDot) {
                return false;
            }
        }
    }
    return true;
}

// The older trial dots stay while the newest one moves round them: their
// answer is kept for the next call.
bool CaptureFilter::prefixShutsInNoLiveDot(int32_t c, const TrialDot* trials, int count) {
    std::array<int32_t, 8> key{c, count, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < count; ++k) {
        key[static_cast<size_t>(2 + 2 * k)] = trials[k].x;
        key[static_cast<size_t>(3 + 2 * k)] = trials[k].y;
    }
    if (!prefixKnown_ || key != prefixKey_) {
        prefixKnown_ = true;
        prefixKey_ = key;
        prefixSettled_ = shutInNoLiveDot(c, trials, count);
    }
    return prefixSettled_;
}

// The older trial dots stay while the newest one moves round them. The newest
// stands on no dot of c, so their rings, which count later trial dots as
// passable, read the same with or without it.
int CaptureFilter::prefixCutters(int32_t c, const TrialDot* trials, int count) {
    if (count == 0) {
        return 0;
    }
    std::array<int32_t, 11> key{c, count};
    for (int k = 0; k < count; ++k) {
        key[static_cast<size_t>(2 + 3 * k)] = trials[k].x;
        key[static_cast<size_t>(3 + 3 * k)] = trials[k].y;
        key[static_cast<size_t>(4 + 3 * k)] = trials[k].color;
    }
    if (!cuttersKnown_ || key != cuttersKey_) {
        cuttersKnown_ = true;
        cuttersKey_ = key;
        cutters_ = 0;
        for (int k = 0; k < count; ++k) {
            if (trials[k].color == c && !cutsNothing(trials[k], c, trials + k + 1, count - k - 1)) {
                cutters_ |= 1 << k;
            }
        }
    }
    return cutters_;
}

bool CaptureFilter::mustFail(int32_t x, int32_t y, int32_t c, const TrialDot* trials, int count,
                             int settled) {
    if (closesNoLoop(x, y, c)) {
        return true;
    }
    const ColourView& colour = views_[static_cast<size_t>(c)];
    if (!colour.ready) {
        return false;
    }
    if (colour.noOtherDots && std::all_of(trials, trials + count, [&](const TrialDot& trial) {
            return trial.color == c;
        })) {
        return true;
    }
    // When the trial dots of c shut in no live dot that reached the ring, the
    // shut-in dots are those of the base and the trial dots of other colours
    // that stand shut in.
    const TrialDot* shutTrials[3];
    int shutTrialCount = 0;
    bool cuts = false;
    bool allOfColour = true;
    const TrialDot& last = trials[count - 1];
    const bool prefixKnown = board_.grid[last.x][last.y].color != c;
    if (prefixKnown) {
        cuts = (prefixCutters(c, trials, count - 1) >> settled) != 0;
    }
    for (int k = 0; k < count; ++k) {
        const TrialDot& trial = trials[k];
        if (trial.color == c) {
            if (!prefixKnown || k == count - 1) {
                cuts =
                    cuts || (k >= settled && !cutsNothing(trial, c, trials + k + 1, count - k - 1));
            }
        } else if (!colour.reaches[index(trial.x, trial.y)]) {
            if (shutTrialCount == 3) {
                return false;
            }
            shutTrials[shutTrialCount++] = &trial;
        }
        allOfColour = allOfColour && trial.color == c;
    }
    if (cuts && !allOfColour) {
        return false;
    }
    if (!colour.noneShutIn || shutTrialCount > 0) {
        const Box box = chainBox(colour, x, y, c, trials, count);
        if (shutInInside(colour, box)) {
            return false;
        }
        for (int k = 0; k < shutTrialCount; ++k) {
            const TrialDot& trial = *shutTrials[k];
            if (trial.x > box.minX && trial.x < box.maxX && trial.y > box.minY &&
                trial.y < box.maxY) {
                return false;
            }
        }
    }
    // The fills come last: they cost the most.
    if (!cuts) {
        return true;
    }
    if (settled == 0 && count > 1 && prefixShutsInNoLiveDot(c, trials, count - 1)) {
        settled = count - 1;
    }
    return shutInNoLiveDot(c, trials, count, settled);
}

bool CaptureFilter::isHarmless(int32_t x, int32_t y, int32_t c) const {
    return cutsNothing(TrialDot{x, y, c}, c, nullptr, 0);
}

CaptureFilter::ChainsAround CaptureFilter::chainsAround(int32_t x, int32_t y, int32_t c) const {
    ChainsAround around{x, y, 0, {}};
    const std::vector<int32_t>& chain = views_[static_cast<size_t>(c)].chain;
    for (int32_t i = x - 1; i <= x + 1; ++i) {
        for (int32_t j = y - 1; j <= y + 1; ++j) {
            const int32_t label = chain[index(i, j)];
            if (label != 0 && (i != x || j != y) &&
                std::find(around.labels, around.labels + around.count, label) ==
                    around.labels + around.count) {
                around.labels[around.count++] = label;
            }
        }
    }
    return around;
}

bool CaptureFilter::joinsChain(const ChainsAround& first, int32_t x, int32_t y, int32_t c) const {
    if (std::abs(first.x - x) <= 1 && std::abs(first.y - y) <= 1) {
        return true;
    }
    const std::vector<int32_t>& chain = views_[static_cast<size_t>(c)].chain;
    for (int32_t i = x - 1; i <= x + 1; ++i) {
        for (int32_t j = y - 1; j <= y + 1; ++j) {
            const int32_t label = chain[index(i, j)];
            if (label != 0 && std::find(first.labels, first.labels + first.count, label) !=
                                  first.labels + first.count) {
                return true;
            }
        }
    }
    return false;
}

// Places the newest trial dot, trials[count - 1], and runs its capture test.
// When the filter proves that the test finds nothing, the dot is not placed and
// only what the pair of placement and failed test leaves is written: the
// node's isL cleared, every direction code reset. False when placeDot refuses.
bool placeTrialAndTest(Board& board, CaptureFilter& filter, const TrialDot* trials, int count,
                       bool& captured) {
    const TrialDot& trial = trials[count - 1];
    int32_t x = trial.x;
    int32_t y = trial.y;
    if (!snapAndCheck(board, x, y, 0)) {
        return false;
    }
    if (filter.mustFail(x, y, trial.color, trials, count)) {
        board.grid[x][y].isL = 0;
        resetDirectionCodes(board);
        captured = false;
        return true;
    }
    placeDot(board, x, y, trial.color);
    captured = tryCapture(board, x, y, 0) != 0;
    if (!captured) {
        takeBackTrial(board, x, y);
    }
    return true;
}
