#pragma once

#include "board/board.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the strong computer needs of a position, copied out of a Board so that
// the search can run while the board lock is free.
struct StrongPosition {
    int32_t width = 0;
    int32_t height = 0;
    int32_t playerCount = 0;
    int32_t toMove = 0; // the colour the search plays
    CaptureRule rule = CaptureRule::Orvane;
    std::vector<int8_t> color; // per node, x-major as Board's grid: 0, 1..4 live, -1..-4 captured
    std::vector<uint8_t> open; // per node: 1 when the node can still take a dot
    std::vector<Cell> dots;    // the dot list, oldest first
    // Optional, per node as color: Board's st and isL, which decide later
    // captures. When left empty they are taken as a settled board has them.
    std::vector<int8_t> st;
    std::vector<uint8_t> isL;
    // Optional, per node as color, under the standard rule: the colour whose
    // empty base holds the node, 0 for none.
    std::vector<int8_t> emptyBase;
    int32_t moveCount = -1; // Board's move counter; -1 for one that gives toMove
};

struct StrongLimits {
    int32_t thinkMs = 1000;  // wall-clock budget; 0 for none
    int64_t maxPlayouts = 0; // 0 for none; tests use a budget with one thread
    int32_t threads = 0;     // 0 for every core
    uint64_t seed = 0;       // with one thread and a playout budget, same seed same move
    // The tree and the workers' buffers stop growing here; with the quarter
    // of the tree kept for the next move beside it while that is copied, the
    // process stays under 300 MB.
    size_t maxTreeBytes = size_t{192} << 20;
};

struct StrongMove {
    int32_t x = 0;
    int32_t y = 0;
};

// A search's view of the position for the colour to move: its playouts and
// its best moves, most visited first (UCTSearch::RootCandidate).
struct Analysis {
    int64_t playouts = 0;
    struct Candidate {
        int32_t x = 0;
        int32_t y = 0;
        int32_t visits = 0;
        float value = 0.f;  // the chance to come out ahead, 0 to 1
        float margin = 0.f; // dots taken less dots lost, mean of the playouts
    };
    std::vector<Candidate> candidates;
};

// Call with the board lock held: a plain copy, no search.
StrongPosition takePosition(const Board& board);

class StrongComputer {
public:
    StrongComputer();
    ~StrongComputer();
    StrongComputer(const StrongComputer&) = delete;
    StrongComputer& operator=(const StrongComputer&) = delete;

    // The node the colour to move plays, or nothing when no playable node is
    // left. Setting stop ends the search early with its best move so far.
    std::optional<StrongMove> chooseMove(const StrongPosition& position, const StrongLimits& limits,
                                         const std::atomic<bool>& stop);

    // Thinks about the position for the colour to move with the tree alone
    // and reports its `count` best moves; nothing is played. The tree is kept
    // for a later move or analysis of a position that follows from this one.
    Analysis analyze(const StrongPosition& position, const StrongLimits& limits,
                     const std::atomic<bool>& stop, int32_t count);

    // The same on one tree until stop is set (or the tree can grow no more),
    // with `report` given the best moves every sliceMs; limits.thinkMs is not used.
    void analyzeUntilStopped(const StrongPosition& position, const StrongLimits& limits,
                             const std::atomic<bool>& stop, int32_t count, int32_t sliceMs,
                             const std::function<void(const Analysis&)>& report);

    // The playouts through the root that the last search took over from the
    // one before it, when the position followed from that one's; 0 for a
    // fresh tree.
    int32_t keptVisits() const;

private:
    // The position as the search's root; false when there is nothing to think over.
    bool loadRoot(const StrongPosition& position);
    // A search of the position for analysis, over what the last one read of it.
    bool startAnalysis(const StrongPosition& position, const StrongLimits& limits);
    Analysis analysisSoFar(int32_t count) const;
    int32_t searchAndLookAhead(const StrongPosition& position, const StrongLimits& limits,
                               const std::atomic<bool>& stop,
                               std::chrono::steady_clock::time_point start);

    struct State;
    std::unique_ptr<State> state_;
};

// Chooses a move for the colour to move, places it with placeDot and settles
// it with settleCaptures; the placed dot, or nothing when no dot was placed.
// The caller holds sole use of the board for the whole call.
std::optional<StrongMove> placeStrongMove(Board& board, StrongComputer& computer,
                                          const StrongLimits& limits,
                                          const std::atomic<bool>& stop);
