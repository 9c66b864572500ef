#include "ui/strong_workers.h"

#include "board/game_end.h"
#include "board/placement.h"
#include "platform/message_box.h"
#include "ui/computer_workers.h"
#include "ui/external_engine.h"
#include "ui/resources.h"
#include "ui/strong_engine.h"

#include <mutex>

namespace {

bool mayThink(const COrvaneMainWnd& wnd, bool (*wanted)(const COrvaneMainWnd&)) {
    return !wnd.closing && wnd.board.playerCount != 0 && wanted(wnd);
}

bool samePosition(const StrongPosition& a, const StrongPosition& b) {
    return a.width == b.width && a.height == b.height && a.playerCount == b.playerCount &&
           a.toMove == b.toMove && a.color == b.color && a.open == b.open && a.dots == b.dots &&
           a.st == b.st && a.isL == b.isL;
}

bool replyWanted(const COrvaneMainWnd& wnd) {
    return wnd.board.vsComputer != 0;
}

} // namespace

StrongOutcome strongMove(COrvaneMainWnd& wnd, std::atomic<bool>& stop,
                         bool (*wanted)(const COrvaneMainWnd&)) {
    StrongPosition position;
    {
        std::lock_guard<std::mutex> hold(wnd.boardLock);
        if (!mayThink(wnd, wanted)) {
            return StrongOutcome::Off;
        }
        // A finished game takes no dot: no move is left.
        if (gameOver(wnd.board)) {
            return StrongOutcome::NoMove;
        }
        // A stop asked for before this point was for an older think.
        stop = false;
        position = takePosition(wnd.board);
    }
    StrongLimits limits = wnd.strongLimits;
    const bool external = wnd.externalEngine->chosen();
    limits.thinkMs = external ? wnd.externalEngine->moveMs() : wnd.thinkMs.load();
    // The mover pane shows how much of the thinking time has gone.
    wnd.statusBar.StartPaneProgress(kMoverPane, limits.thinkMs);
    std::string engineFailure;
    const std::optional<StrongMove> move =
        external ? wnd.externalEngine->move(position, stop, engineFailure)
                 : wnd.strongPlayer(position, limits, stop);
    wnd.statusBar.StopPaneProgress(kMoverPane);
    // The game stays as it was, and our own computer plays from now on.
    if (!engineFailure.empty()) {
        AfxPostMessageBox(engineFailure);
        return StrongOutcome::NoMove;
    }

    std::lock_guard<std::mutex> hold(wnd.boardLock);
    if (!mayThink(wnd, wanted)) {
        return StrongOutcome::Dropped;
    }
    const bool same = samePosition(takePosition(wnd.board), position);
    if (stop) {
        return same && wnd.strongComputer == 0 ? StrongOutcome::HandedBack : StrongOutcome::Dropped;
    }
    if (!same) {
        return StrongOutcome::Changed;
    }
    // The game itself never departs from the rules: placeDot checks the node.
    if (!move || gameOver(wnd.board) ||
        placeDot(wnd.board, move->x, move->y, colorToMove(wnd.board)) == 0) {
        return StrongOutcome::NoMove;
    }
    wnd.settleDot();
    wnd.recordDot();
    return StrongOutcome::Placed;
}

StrongPlayer makeStrongPlayer(std::shared_ptr<StrongEngine> engine) {
    return [engine = std::move(engine)](const StrongPosition& position, const StrongLimits& limits,
                                        const std::atomic<bool>& stop) {
        return engine->chooseMove(position, limits, stop);
    };
}

UINT strongReplyWorker(void* window) {
    auto& wnd = *static_cast<COrvaneMainWnd*>(window);
    StrongOutcome outcome = strongMove(wnd, wnd.stopReply, replyWanted);
    // A dot taken back or a new player count: the reply is still owed.
    while (outcome == StrongOutcome::Changed) {
        outcome = strongMove(wnd, wnd.stopReply, replyWanted);
    }
    UINT result = outcome == StrongOutcome::Placed ? 1 : 0;
    if (outcome == StrongOutcome::HandedBack) {
        // The human dot still gets its answer, from the rule-based computer.
        result = computerReplyWorker(window);
    }
    wnd.strongReplyRunning = 0;
    // Also without a dot: pane 2 goes back to its own text.
    wnd.InvalidateRect(nullptr, FALSE);
    return result;
}
