#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

// When the search must answer: a wall-clock deadline, a playout budget, or a
// stop request, whichever comes first.
class TimeControl {
public:
    using Clock = std::chrono::steady_clock;

    // A deadline thinkMs from now; thinkMs 0 for none.
    TimeControl(int32_t thinkMs, int64_t maxPlayouts, const std::atomic<bool>& stop)
        : TimeControl(thinkMs > 0 ? std::optional(Clock::now() + std::chrono::milliseconds(thinkMs))
                                  : std::nullopt,
                      maxPlayouts, stop) {}

    TimeControl(std::optional<Clock::time_point> deadline, int64_t maxPlayouts,
                const std::atomic<bool>& stop)
        : deadline_(deadline), maxPlayouts_(maxPlayouts), stop_(stop) {}

    bool expired(int64_t playouts) const {
        if (stop_.load(std::memory_order_relaxed)) {
            return true;
        }
        if (maxPlayouts_ > 0 && playouts >= maxPlayouts_) {
            return true;
        }
        return deadline_ && Clock::now() >= *deadline_;
    }

    // Only a stop request ends it.
    bool unbounded() const { return !deadline_ && maxPlayouts_ <= 0; }

private:
    std::optional<Clock::time_point> deadline_;
    int64_t maxPlayouts_;
    const std::atomic<bool>& stop_;
};
