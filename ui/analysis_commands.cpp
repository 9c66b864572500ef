#include "ui/main_window.h"

#include "board/game_end.h"
#include "ui/analysis_marks.h"
#include "ui/analysis_resources.h"
#include "ui/analysis_state.h"
#include "ui/analysis_workers.h"
#include "ui/menu_states.h"

#include <mutex>

namespace {

const MessageMapEntry<COrvaneMainWnd> kAnalysisMessageMap[] = {
    {WM_COMMAND, ID_HINT, &COrvaneMainWnd::OnHint},
    {WM_COMMAND, ID_ANALYZE, &COrvaneMainWnd::OnAnalyze},
};

void joinWorker(std::unique_ptr<CWinThread>& worker) {
    if (worker) {
        worker->Join();
        worker.reset();
    }
}

} // namespace

bool COrvaneMainWnd::routeAnalysisMessage(const WindowMessage& msg, LRESULT& result) {
    return routeMessage<COrvaneMainWnd>(*this, kAnalysisMessageMap, msg, result);
}

void COrvaneMainWnd::OnHint() {
    if (inNetworkGame() || closing) {
        return;
    }
    // One hint at a time: an older one is for the position it was asked in.
    stopThinking(analysis->stopHint);
    joinWorker(analysis->hintThread);
    analysis->stopHint = false;
    analysis->hintThread = AfxBeginThread(hintWorker, this, THREAD_PRIORITY_NORMAL, 0, 0, nullptr);
}

void COrvaneMainWnd::OnAnalyze() {
    if (analysis->on) {
        analysisOff();
        return;
    }
    if (inNetworkGame() || closing) {
        return;
    }
    // A worker the network game switched off may still be ending.
    joinWorker(analysis->analysisThread);
    analysis->on = true;
    menu.CheckMenuItem(ID_ANALYZE, MF_CHECKED);
    analysis->analysisThread =
        AfxBeginThread(analysisWorker, this, THREAD_PRIORITY_LOWEST, 0, 0, nullptr);
    SetTimer(kAnalysisTimer, kAnalysisRedrawMs);
    InvalidateRect(nullptr, FALSE);
}

void COrvaneMainWnd::analysisOff() {
    {
        std::lock_guard<std::mutex> hold(boardLock);
        analysis->on = false;
        analysis->stopAnalysis = true;
    }
    analysis->stopAnalysis.notify_all();
    boardSettled.notify_all();
    joinWorker(analysis->analysisThread);
    menu.CheckMenuItem(ID_ANALYZE, MF_UNCHECKED);
    KillTimer(kAnalysisTimer);
    InvalidateRect(nullptr, FALSE);
}

void COrvaneMainWnd::endAnalysisWorkers() {
    {
        std::lock_guard<std::mutex> hold(boardLock);
        analysis->on = false;
        analysis->stopAnalysis = true;
        analysis->stopHint = true;
    }
    analysis->stopAnalysis.notify_all();
    analysis->stopHint.notify_all();
    boardSettled.notify_all();
    joinWorker(analysis->analysisThread);
    joinWorker(analysis->hintThread);
    endReviewWorker();
}

void COrvaneMainWnd::onAnalysisTimer() {
    if (analysis->on) {
        InvalidateRect(nullptr, FALSE);
    }
}

void COrvaneMainWnd::showAnalysis(CDC& dc, int32_t cell) {
    const bool network = inNetworkGame();
    showItemState(menu, ID_HINT, !network && board.playerCount >= 1 && !gameOver(board));
    showItemState(menu, ID_ANALYZE, !network);
    AnalysisState& state = *analysis;
    if (network && state.on) {
        // The worker ends by itself; the window waits for it at the next
        // switch or the close, never here under the board lock.
        state.on = false;
        state.stopAnalysis = true;
        state.stopAnalysis.notify_all();
        boardSettled.notify_all();
        menu.CheckMenuItem(ID_ANALYZE, MF_UNCHECKED);
        KillTimer(kAnalysisTimer);
    }
    const StrongPosition shown = takePosition(board);
    std::lock_guard<std::mutex> hold(state.lock);
    if (state.hintAsked && !sameAnalysedPosition(*state.hintAsked, shown)) {
        // The hint was for a position that has gone.
        state.hintAsked.reset();
        state.hint.reset();
        state.stopHint = true;
    }
    if (state.hint) {
        drawHintMark(dc, cell, *state.hint);
    }
    state.line.clear();
    if (!state.on) {
        return;
    }
    const bool computerToMove = mover() == Mover::Computer;
    if (state.analysed && (computerToMove || !sameAnalysedPosition(*state.analysed, shown))) {
        // On to the new position, or the computer's own think.
        state.analysed.reset();
        state.latest = {};
        state.stopAnalysis = true;
        state.stopAnalysis.notify_all();
        return;
    }
    if (state.analysed) {
        drawAnalysisMarks(dc, cell, state.latest);
        state.line = analysisLine(state.latest);
    }
}

TurnPane COrvaneMainWnd::withAnalysisLine(TurnPane pane) {
    std::lock_guard<std::mutex> hold(analysis->lock);
    if (!analysis->line.empty() && !pane.narrow) {
        // The colour to move keeps its mark; its own text goes to the tooltip.
        pane.tip = pane.text;
        pane.text = analysis->line;
    }
    return pane;
}
