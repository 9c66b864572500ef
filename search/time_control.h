#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

// When the search must answer: a wall-clock budget, a playout budget, or a
// stop request, whichever comes first.
class TimeControl {
public:
    TimeControl(int32_t thinkMs, int64_t maxPlayouts, const std::atomic<bool>& stop)
        : start_(std::chrono::steady_clock::now()), thinkMs_(thinkMs), maxPlayouts_(maxPlayouts),
          stop_(stop) {}

    bool expired(int64_t playouts) const {
        if (stop_.load(std::memory_order_relaxed)) {
            return true;
        }
        if (maxPlayouts_ > 0 && playouts >= maxPlayouts_) {
            return true;
        }
        return thinkMs_ > 0 &&
               std::chrono::steady_clock::now() - start_ >= std::chrono::milliseconds(thinkMs_);
    }

private:
    std::chrono::steady_clock::time_point start_;
    int32_t thinkMs_;
    int64_t maxPlayouts_;
    const std::atomic<bool>& stop_;
};
