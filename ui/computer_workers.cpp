#include "ui/computer_workers.h"

#include "board/capture.h"
#include "ui/main_window.h"

namespace {

// One computer move under the board lock, never with no colour to move.
int moveOnce(COrvaneMainWnd& wnd, bool onlyWhileComputerOnly) {
    std::lock_guard<std::mutex> hold(wnd.boardLock);
    if (wnd.board.playerCount == 0 || (onlyWhileComputerOnly && wnd.board.computerOnly == 0)) {
        return -1;
    }
    const int moved = wnd.computerPlayer(wnd.board);
    if (moved != 0) {
        wnd.settleDot();
    }
    return moved;
}

} // namespace

UINT computerReplyWorker(void* window) {
    auto& wnd = *static_cast<COrvaneMainWnd*>(window);
    if (moveOnce(wnd, false) <= 0) {
        return 0;
    }
    wnd.InvalidateRect(nullptr, FALSE);
    return 1;
}

UINT computerOnlyWorker(void* window) {
    auto& wnd = *static_cast<COrvaneMainWnd*>(window);
    while (wnd.board.computerOnly != 0) {
        const int moved = moveOnce(wnd, true);
        if (moved < 0) {
            break;
        }
        if (moved == 0) {
            wnd.switchComputerOnlyOff();
            break;
        }
        // Between moves the board is free: the window paints the move and the
        // user's clicks and commands get their turn.
        const uint64_t seen = wnd.paintsDone();
        wnd.InvalidateRect(nullptr, FALSE);
        wnd.waitForPaint(seen);
    }
    return 0;
}
