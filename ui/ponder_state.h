#pragma once

#include "platform/thread.h"
#include "search/strong_computer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

// Thinking on the player's time: "настройки → думать во время хода
// соперника". The window asks for a position (ui/ponder_commands.cpp) and the
// worker thinks over it on the strong computer of the replies until the
// window takes the position back.
struct PonderState {
    // The item's check; the worker runs while it is set.
    std::atomic<bool> on = false;
    // Ends the worker's think; set under `lock` with the position taken back.
    std::atomic<bool> stop = false;
    std::unique_ptr<CWinThread> thread;

    // What follows is held by `lock`, taken inside the board lock when both are.
    std::mutex lock;
    // Notified when a position is asked for or taken back, and at each report.
    std::condition_variable changed;
    // The position to think over, the player's turn in it; none when the
    // computer may not think now.
    std::optional<StrongPosition> asked;
    // Counts the positions asked for, so that the worker knows a new one.
    uint64_t askedCount = 0;
    // The worker thinks over the position asked for.
    bool thinking = false;
    // What the think has found of the position asked for so far.
    Analysis latest;
};
