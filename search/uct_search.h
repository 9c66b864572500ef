#pragma once

#include "search/node_store.h"
#include "search/playout_board.h"
#include "search/playout_policy.h"
#include "search/strong_computer.h"
#include "search/time_control.h"
#include "search/uct_node.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// Monte Carlo tree search with all-moves-as-first statistics over the playout
// board. The workers share the tree without a lock: statistics are atomics, a
// leaf is grown by the one worker that claims it, and a virtual loss on the
// path keeps the workers apart.
class UCTSearch {
public:
    // Lists the root's moves; the search itself runs in run. With a previous
    // search, the subtree that `moves` (the dots played since, in order) lead
    // to is taken over instead, up to a quarter of the memory cap, when that
    // subtree is there.
    UCTSearch(const PlayoutBoard& root, int32_t players, int8_t toMove, const StrongLimits& limits,
              const UCTSearch* previous = nullptr, const std::vector<int32_t>& moves = {});

    // Searches until time says stop; a later call goes on with the same tree.
    // The node to play, or -1 when there is no free node.
    int32_t run(const TimeControl& time);

    // After run: the root's moves, most visited first.
    std::vector<int32_t> rankedMoves(int32_t count);

    int64_t playouts() const { return playouts_.load(); }
    size_t treeBytes() const { return store_.bytes(); }
    int32_t treeNodes() const { return store_.used(); }
    // After run: the root's playouts, and those of its moves summed.
    struct RootCounts {
        int64_t visits = 0;
        int64_t childVisits = 0;
        double childWins = 0;
    };
    RootCounts rootCounts() const;

    // The root's moves as analysis reports them, most visited first; safe to
    // read while the search runs. `value` is the colour to move's chance to
    // come out of the game ahead after that move (a level playout counts
    // half) and `margin` its mean final margin, over this search's playouts
    // through it, with two players counting the dots taken before the search;
    // a move with none of those has the tree's mean reward and no margin.
    struct RootCandidate {
        int32_t node = 0;
        int32_t visits = 0;
        float value = 0.f;
        float margin = 0.f;
    };
    std::vector<RootCandidate> rootCandidates(int32_t count) const;
    // Playouts through the root that the previous search made.
    int32_t keptVisits() const { return keptVisits_; }

private:
    struct Worker {
        explicit Worker(uint64_t seed) : random(seed) {}
        PlayoutBoard board;
        PlayoutBoard scratch;
        Random random;
        std::vector<int32_t> path;
        std::vector<Candidate> candidates;
        std::vector<int32_t> played;
        std::vector<int32_t> playedAt;
        std::vector<int8_t> playedBy;
        std::vector<int32_t> pool; // the playout area's nodes not drawn yet
    };

    UCTNode& node(int32_t i) { return store_[i]; }
    const UCTNode& node(int32_t i) const { return store_[i]; }
    bool adopt(const UCTSearch& previous, const std::vector<int32_t>& moves);
    void weighRootLadders(const std::vector<Candidate>& candidates);
    void attachChildren(int32_t parent, const std::vector<Candidate>& candidates, int8_t color);
    float blendedValue(const UCTNode& child) const;
    int32_t openChildren(UCTNode& owner, int32_t open);
    int32_t selectChild(int32_t parent);
    void simulate(Worker& worker);
    void work(uint64_t seed, const TimeControl& time);
    void backUp(Worker& worker, const float* scores);

    const PlayoutBoard& root_;
    int32_t players_;
    int8_t toMove_;
    StrongLimits limits_;
    NodeStore store_;
    // The free nodes round the dots that a playout's quiet dots are drawn from.
    std::vector<int32_t> playoutArea_;
    // The outcomes of this search's playouts through each of the root's moves,
    // by their place among its children. Relaxed: counters for analysis only.
    struct RootOutcome {
        std::atomic<int32_t> playouts{0};
        std::atomic<int32_t> halfWins{0}; // 2 a playout ahead, 1 a level one
        std::atomic<double> scoreSum{0};
    };
    std::unique_ptr<RootOutcome[]> rootOutcomes_;
    // The colour to move's margin before the search (marginSoFar), which the
    // outcomes above add to each playout's score.
    float marginSoFar_ = 0.f;
    int32_t runs_ = 0;
    int32_t keptVisits_ = 0;
    // Each counter every worker writes has a cache line of its own.
    // Playouts scored, and each colour's sum of scores: their mean centres the
    // rewards. Relaxed: each worker's centre is its own count and sum.
    alignas(64) std::atomic<int64_t> scoredPlayouts_{0};
    std::atomic<double> scoreSums_[PlayoutBoard::kMaxColors + 1] = {};
    alignas(64) std::atomic<int64_t> playouts_{0};
    // At the memory cap: the search answers. Read by every descent, written once.
    alignas(64) std::atomic<bool> treeFull_{false};
};
