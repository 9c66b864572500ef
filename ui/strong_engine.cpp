#include "ui/strong_engine.h"

StrongComputer& StrongEngine::computer() {
    if (!computer_) {
        computer_ = std::make_unique<StrongComputer>();
    }
    return *computer_;
}

std::optional<StrongMove> StrongEngine::chooseMove(const StrongPosition& position,
                                                   const StrongLimits& limits,
                                                   const std::atomic<bool>& stop) {
    {
        std::lock_guard<std::mutex> hold(waitersLock_);
        ++movesWaiting_;
        if (ponderStop_ != nullptr) {
            *ponderStop_ = true;
        }
    }
    std::lock_guard<std::mutex> hold(lock_);
    {
        std::lock_guard<std::mutex> holdWaiters(waitersLock_);
        --movesWaiting_;
    }
    const std::optional<StrongMove> move = computer().chooseMove(position, limits, stop);
    keptByLastMove_ = computer().keptVisits();
    return move;
}

void StrongEngine::ponder(const StrongPosition& position, const StrongLimits& limits,
                          std::atomic<bool>& stop, int32_t sliceMs,
                          const std::function<void(const Analysis&)>& report) {
    std::lock_guard<std::mutex> hold(lock_);
    {
        std::lock_guard<std::mutex> holdWaiters(waitersLock_);
        // A move asked for meanwhile comes first.
        if (movesWaiting_ > 0) {
            return;
        }
        ponderStop_ = &stop;
    }
    computer().analyzeUntilStopped(position, limits, stop, 1, sliceMs, report);
    std::lock_guard<std::mutex> holdWaiters(waitersLock_);
    ponderStop_ = nullptr;
}
