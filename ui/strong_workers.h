#pragma once

#include "ui/main_window.h"

#include <atomic>
#include <memory>

enum class StrongOutcome {
    Off,        // no think: the mode is off, no colour is to move or the window closes
    Placed,     // the move is on the board and settled
    NoMove,     // the game is over, no playable node was left, or the board refused the node
    Dropped,    // a new game, the mode off or the window closing during the think
    Changed,    // the position changed during the think, with nobody asking to stop
    HandedBack, // the strong computer was switched off during the think
};

// One strong move for the worker whose mode `wanted` tells and whose think
// `stop` ends: the position is taken under the board lock, thought over with
// the lock free, and the move placed under the lock if nothing has changed.
StrongOutcome strongMove(COrvaneMainWnd& wnd, std::atomic<bool>& stop,
                         bool (*wanted)(const COrvaneMainWnd&));

// The strong computer of a window: the engine's moves.
StrongPlayer makeStrongPlayer(std::shared_ptr<StrongEngine> engine);

// Thread function; the argument is the main window. The strong reply to a
// human dot; 1 if the computer moved.
UINT strongReplyWorker(void* window);
