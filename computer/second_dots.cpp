#include "computer/second_dots.h"

#include "board/capture.h"
#include "board/placement.h"
#include "computer/trial.h"

#include <algorithm>
#include <iterator>

namespace {

bool byOrder(const SecondDots::Candidate& l, const SecondDots::Candidate& r) {
    return l.order < r.order;
}

} // namespace

SecondDots::SecondDots(Board& board, CaptureFilter& filter, int32_t color)
    : board_(board), filter_(filter), color_(color) {
    const size_t nodes = static_cast<size_t>(board.width) * board.height;
    searched_.assign(nodes, -1);
    lone_.assign(nodes, 0);
    inNodes_.assign(nodes, 0);
    shutsIn_.assign(nodes, 0);
    exhausted_.assign(nodes, 0);
    seen_.assign(nodes, 0);
    for (int32_t d = 0; d < board.dotCount; ++d) {
        const Cell& dot = board.dots[d];
        if (dot.color == color && board.grid[dot.x][dot.y].st != -5) {
            searched_[index(dot.x, dot.y)] = d;
        }
    }
    // Elsewhere a loop cannot close (it needs two neighbours of the colour,
    // one of them diagonal) and isL is already 0: the test is proven to
    // fail and leaves nothing to write. Nodes next to the first trial dot
    // are added for each first dot.
    for (int32_t x = 1; x <= board.width - 2; ++x) {
        for (int32_t y = 1; y <= board.height - 2; ++y) {
            const Cell& node = board.grid[x][y];
            if (node.color != 0 || node.st != 0) {
                continue;
            }
            int open = 0;
            int diagonal = 0;
            for (int32_t i = x - 1; i <= x + 1; ++i) {
                for (int32_t j = y - 1; j <= y + 1; ++j) {
                    if (board.grid[i][j].color == color && (i != x || j != y)) {
                        ++open;
                        diagonal += i != x && j != y;
                    }
                }
            }
            if ((open >= 2 && diagonal > 0) || node.isL != 0) {
                nodes_.push_back(x * board.height + y);
                inNodes_[index(x, y)] = 1;
            }
            if (node.isL != 0) {
                outlineNodes_.push_back(x * board.height + y);
            }
        }
    }
}

// A node is visited first next to the newest dot B below a that has it in
// its block, at its place in B's block.
void SecondDots::consider(int32_t a, int32_t tx, int32_t ty, int32_t x, int32_t y) {
    int32_t& seen = seen_[index(x, y)];
    if (seen == visit_ || (x == tx && y == ty)) {
        return;
    }
    seen = visit_;
    const Cell& node = board_.grid[x][y];
    if (!isPlayable(board_, x, y) || node.color != 0 || node.st != 0) {
        return;
    }
    const int32_t order = orderOf(a, x, y);
    if (order >= 0) {
        candidates_.push_back(Candidate{order, x, y});
    }
}

// Where the literal steps reach node (x, y) for the dot of list index a;
// -1 when no dot below a has it in its block.
int32_t SecondDots::orderOf(int32_t a, int32_t x, int32_t y) const {
    int32_t newest = -1;
    int32_t place = 0;
    for (int32_t i = x - 1; i <= x + 1; ++i) {
        for (int32_t j = y - 1; j <= y + 1; ++j) {
            const int32_t d = searched_[index(i, j)];
            if (d >= 0 && d < a && d > newest) {
                newest = d;
                place = (x - i + 1) * 3 + (y - j + 1);
            }
        }
    }
    return newest >= 0 ? (a - 1 - newest) * 9 + place : -1;
}

// The nodes where a loop may close are free in the base and stay so but for
// the first trial dot: their order is the same for every first dot next to a.
void SecondDots::listFor(int32_t a) {
    listedFor_ = a;
    listed_.clear();
    for (const int32_t at : nodes_) {
        const int32_t x = at / board_.height;
        const int32_t y = at % board_.height;
        const int32_t order = orderOf(a, x, y);
        if (order >= 0) {
            listed_.push_back(Candidate{order, x, y});
        }
    }
    std::sort(listed_.begin(), listed_.end(), byOrder);
}

// The test of a lone dot of the colour on (x, y) over the base, run once
// with the first trial dot (tx, ty) lifted; a capture's left-over codes are
// reset, which gives back the board without codes.
bool SecondDots::loneDotFails(int32_t x, int32_t y, int32_t tx, int32_t ty) {
    int8_t& lone = lone_[index(x, y)];
    if (lone == 0) {
        takeBackTrial(board_, tx, ty);
        const TrialDot trial{x, y, color_};
        bool captured = false;
        if (!filter_.mustFail(x, y, color_, &trial, 1)) {
            placeDot(board_, x, y, color_);
            captured = tryCapture(board_, x, y, 0) != 0;
            takeBackTrial(board_, x, y);
            if (captured) {
                resetDirectionCodes(board_);
            }
        }
        placeDot(board_, tx, ty, color_);
        lone = captured ? 2 : 1;
    }
    return lone == 1;
}

// A live dot of another colour that the first trial dot does not shut in
// reaches the ring in the pair test whenever it does in the lone test: a
// wall around it needing both trial dots would be one chain through both.
bool SecondDots::shutsInNothing(int32_t x, int32_t y) {
    int8_t& known = shutsIn_[index(x, y)];
    if (known == 0) {
        const TrialDot first{x, y, color_};
        known = filter_.shutInNoLiveDot(color_, &first, 1) ? 1 : 2;
    }
    return known == 1;
}

bool SecondDots::find(int32_t a, int32_t x, int32_t y, Cell& out1, Cell& out2) {
    // Dots A come newest first, so a later call for the same first dot visits
    // some of the nodes an earlier one visited, on the same board: all of them
    // failed there and hold isL 0 since.
    uint8_t& exhausted = exhausted_[index(x, y)];
    if (exhausted != 0) {
        return false;
    }
    exhausted = 1;
    ++visit_;
    candidates_.clear();
    // With nothing to capture every test fails: only isL 0 on the visited
    // nodes is left to write, and free nodes hold isL 0 but for outlines.
    if (filter_.nothingToCapture(color_)) {
        for (const int32_t at : outlineNodes_) {
            consider(a, x, y, at / board_.height, at % board_.height);
        }
        for (const Candidate& candidate : candidates_) {
            board_.grid[candidate.x][candidate.y].isL = 0;
        }
        return false;
    }
    if (listedFor_ != a) {
        listFor(a);
    }
    for (int32_t i = x - 1; i <= x + 1; ++i) {
        for (int32_t j = y - 1; j <= y + 1; ++j) {
            if (!inNodes_[index(i, j)]) {
                consider(a, x, y, i, j);
            }
        }
    }
    std::sort(candidates_.begin(), candidates_.end(), byOrder);
    merged_.clear();
    std::merge(listed_.begin(), listed_.end(), candidates_.begin(), candidates_.end(),
               std::back_inserter(merged_), byOrder);
    // A first dot that shuts in no live dot of another colour changes no
    // fill's answer: a test whose loop search never meets it gives what a
    // lone second dot gives.
    const bool harmless = filter_.isHarmless(x, y, color_) || shutsInNothing(x, y);
    const CaptureFilter::ChainsAround firstChains = filter_.chainsAround(x, y, color_);
    TrialDot trials[2] = {{x, y, color_}, {0, 0, color_}};
    for (const Candidate& candidate : merged_) {
        const int32_t u = candidate.x;
        const int32_t v = candidate.y;
        if (u == x && v == y) {
            continue;
        }
        trials[1].x = u;
        trials[1].y = v;
        if ((harmless && !filter_.joinsChain(firstChains, u, v, color_) &&
             loneDotFails(u, v, x, y)) ||
            filter_.mustFail(u, v, color_, trials, 2, harmless ? 1 : 0)) {
            board_.grid[u][v].isL = 0;
            continue;
        }
        placeDot(board_, u, v, color_);
        if (tryCapture(board_, u, v, 0)) {
            out1 = board_.grid[x][y];
            out2 = board_.grid[u][v];
            takeBackTrial(board_, u, v);
            return true;
        }
        takeBackTrial(board_, u, v);
    }
    return false;
}
