#include "ui/analysis_workers.h"

#include "board/game_end.h"
#include "search/worker_count.h"
#include "ui/analysis_resources.h"
#include "ui/analysis_state.h"
#include "ui/main_window.h"
#include "ui/resources.h"

#include <chrono>
#include <mutex>

namespace {

constexpr int32_t kAnalysisCandidates = 8;
// A position that cannot be analysed now is looked at again this often.
constexpr std::chrono::milliseconds kIdleLook(100);

// The caller holds the board lock. The computer's own think has the cores
// while it is to move.
bool mayAnalyse(const COrvaneMainWnd& wnd) {
    const bool replyOwed = wnd.board.vsComputer != 0 && wnd.board.pending != 0;
    return wnd.board.playerCount >= 2 && !gameOver(wnd.board) && wnd.board.computerOnly == 0 &&
           !replyOwed && wnd.strongReplyRunning == 0 && wnd.ruleReplyRunning == 0;
}

} // namespace

bool sameAnalysedPosition(const StrongPosition& a, const StrongPosition& b) {
    return a.width == b.width && a.height == b.height && a.playerCount == b.playerCount &&
           a.toMove == b.toMove && a.rule == b.rule && a.dots == b.dots && a.color == b.color;
}

UINT analysisWorker(void* window) {
    auto& wnd = *static_cast<COrvaneMainWnd*>(window);
    AnalysisState& state = *wnd.analysis;
    StrongLimits limits = wnd.strongLimits;
    limits.threads = workerCountSparingOne(limits);
    StrongComputer computer;
    const auto report = [&](const Analysis& analysis) {
        {
            std::lock_guard<std::mutex> hold(state.lock);
            state.latest = analysis;
            ++state.reports;
        }
        state.reported.notify_all();
    };
    for (;;) {
        StrongPosition position;
        {
            std::unique_lock<std::mutex> hold(wnd.boardLock);
            if (!state.on || wnd.closing) {
                break;
            }
            if (!mayAnalyse(wnd)) {
                {
                    std::lock_guard<std::mutex> holdState(state.lock);
                    state.analysed.reset();
                    state.latest = {};
                }
                wnd.boardSettled.wait_for(hold, kIdleLook);
                continue;
            }
            // A stop asked for before this point was for the position before.
            state.stopAnalysis = false;
            position = takePosition(wnd.board);
            std::lock_guard<std::mutex> holdState(state.lock);
            state.analysed = position;
            state.latest = {};
        }
        computer.analyzeUntilStopped(position, limits, state.stopAnalysis, kAnalysisCandidates,
                                     kAnalysisRedrawMs, report);
        // A full tree thinks no further: its last view stays until the position moves.
        state.stopAnalysis.wait(false);
    }
    {
        std::lock_guard<std::mutex> hold(state.lock);
        state.analysed.reset();
        state.latest = {};
    }
    wnd.InvalidateRect(nullptr, FALSE);
    return 0;
}

UINT hintWorker(void* window) {
    auto& wnd = *static_cast<COrvaneMainWnd*>(window);
    AnalysisState& state = *wnd.analysis;
    StrongPosition position;
    {
        std::lock_guard<std::mutex> hold(wnd.boardLock);
        if (wnd.closing || wnd.board.playerCount < 1 || gameOver(wnd.board)) {
            return 0;
        }
        position = takePosition(wnd.board);
        std::lock_guard<std::mutex> holdState(state.lock);
        state.hintAsked = position;
        state.hint.reset();
    }
    StrongLimits limits = wnd.strongLimits;
    limits.thinkMs = wnd.thinkMs;
    wnd.statusBar.StartPaneProgress(kMoverPane, limits.thinkMs);
    const std::optional<StrongMove> move = wnd.strongPlayer(position, limits, state.stopHint);
    wnd.statusBar.StopPaneProgress(kMoverPane);
    if (move && !state.stopHint) {
        std::lock_guard<std::mutex> hold(state.lock);
        if (state.hintAsked && sameAnalysedPosition(*state.hintAsked, position)) {
            state.hint = move;
        }
    }
    wnd.InvalidateRect(nullptr, FALSE);
    return move ? 1 : 0;
}
