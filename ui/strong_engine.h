#pragma once

#include "search/strong_computer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The window's strong computer: one StrongComputer that thinks over the
// replies and, on the player's time, over the position the player sees, so
// that a reply goes on with the tree of the ponder before it.
class StrongEngine {
public:
    // A ponder in progress ends at once: the move is owed now.
    std::optional<StrongMove> chooseMove(const StrongPosition& position, const StrongLimits& limits,
                                         const std::atomic<bool>& stop);

    // Thinks about the position for the colour to move until stop is set,
    // a move is asked for (which sets stop) or the tree can grow no more;
    // `report` is given its best move every sliceMs.
    void ponder(const StrongPosition& position, const StrongLimits& limits, std::atomic<bool>& stop,
                int32_t sliceMs, const std::function<void(const Analysis&)>& report);

    // The playouts through the root that the last move's search took over
    // from the search before it (StrongComputer::keptVisits).
    int32_t keptByLastMove() const { return keptByLastMove_.load(); }

private:
    // One search at a time: a worker told to stop is not always waited
    // for (a network game's start), so its search may still be ending.
    std::mutex lock_;
    std::unique_ptr<StrongComputer> computer_;
    // Held briefly, never while waiting for lock_: the moves waiting for the
    // computer, and the stop of the ponder that has it.
    std::mutex waitersLock_;
    int32_t movesWaiting_ = 0;
    std::atomic<bool>* ponderStop_ = nullptr;
    std::atomic<int32_t> keptByLastMove_ = 0;

    StrongComputer& computer();
};
