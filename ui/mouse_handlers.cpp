#include "ui/main_window.h"

#include "board/game_end.h"
#include "board/placement.h"
#include "ui/board_scale.h"
#include "ui/computer_workers.h"
#include "ui/game_end_texts.h"
#include "ui/resources.h"
#include "ui/status_texts.h"
#include "ui/strong_workers.h"

void COrvaneMainWnd::OnLButtonDown(UINT, CPoint windowPoint) {
    const CPoint point = ownScalePoint(windowPoint, boardCell());
    if (board.vsComputer != 0 && board.pending != 0) {
        return;
    }
    if (netActive != 0 && board.pending != 0) {
        return;
    }
    // The strong reply thinks with the board free; a dot placed meanwhile would
    // take the computer's turn.
    if (strongReplyRunning != 0) {
        return;
    }
    {
        std::lock_guard<std::mutex> hold(boardLock);
        // A finished game takes no dot.
        if (gameOver(board)) {
            statusBar.SetPaneText(kTurnPane, kGameOverText, TRUE);
            return;
        }
        int32_t x = point.x;
        int32_t y = point.y;
        // A closing window has no colour to move.
        if (snapAndCheck(board, x, y, 1) == 0 || board.playerCount == 0) {
            return;
        }
        const int32_t color = colorToMove(board);
        const bool placed = placeDot(board, x, y, color) != 0;
        settleDot();
        if (placed) {
            humanColour = color;
            recordDot();
        }
        // A dot that ended the game is owed no reply.
        board.pending = gameOver(board) ? 0 : 1;
        // The reply's think takes over the ponder's.
        askPonder();
    }
    InvalidateRect(nullptr, FALSE);
}

void COrvaneMainWnd::OnLButtonUp(UINT, CPoint) {
    if (board.pending == 0 || board.vsComputer == 0) {
        return;
    }
    // In computer-only play pending stays set for the whole mode: a release
    // there answers no human dot and must not clear it.
    if (board.computerOnly != 0) {
        return;
    }
    if (replyThread) {
        replyThread->Join();
    }
    const bool strong = strongWorkerChosen();
    // Set before the worker exists, so that no click slips in ahead of it.
    strongReplyRunning = strong ? 1 : 0;
    ruleReplyRunning = strong ? 0 : 1;
    replyThread = AfxBeginThread(strong ? strongReplyWorker : computerReplyWorker, this,
                                 THREAD_PRIORITY_NORMAL, 0, 0, nullptr);
    if (replyThread) {
        board.pending = 0;
    } else {
        strongReplyRunning = 0;
        ruleReplyRunning = 0;
    }
}

void COrvaneMainWnd::OnRButtonDown(UINT, CPoint windowPoint) {
    const CPoint point = ownScalePoint(windowPoint, boardCell());
    int removed = 0;
    {
        std::lock_guard<std::mutex> hold(boardLock);
        // A finished game stays as it ended.
        if (gameOver(board)) {
            return;
        }
        int32_t x = point.x;
        int32_t y = point.y;
        snapAndCheck(board, x, y, 1);
        removed = removeDot(board, x, y);
        if (removed != 0) {
            recordMove({MoveKind::Removal, x, y, 0});
        }
    }
    if (removed != 0) {
        InvalidateRect(nullptr, TRUE);
    }
}

void COrvaneMainWnd::OnMouseMove(UINT, CPoint windowPoint) {
    const CPoint point = ownScalePoint(windowPoint, boardCell());
    // While the computer holds the board, the paint after its move writes the
    // line rather than the window waiting for the move.
    std::unique_lock<std::mutex> hold(boardLock, std::try_to_lock);
    if (!hold.owns_lock()) {
        nodeLineToWrite = point;
        return;
    }
    nodeLineToWrite.reset();
    const std::string line = nodeLineAt(point);
    hold.unlock();
    statusBar.SetPaneText(kNodeLinePane, line, TRUE);
}

std::string COrvaneMainWnd::nodeLineAt(CPoint point) {
    int32_t x = point.x;
    int32_t y = point.y;
    snapAndCheck(board, x, y, 1);
    return nodeLine(board, x, y);
}
