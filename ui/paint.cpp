#include "ui/main_window.h"

#include "board/capture.h"
#include "board/game_end.h"
#include "board/rules.h"
#include "board/score.h"
#include "ui/drawing.h"
#include "ui/game_end_texts.h"
#include "ui/resources.h"
#include "ui/status_texts.h"

#include <chrono>

void COrvaneMainWnd::OnPaint() {
    const std::string turn = turnText(board, strongReplyRunning != 0);
    CRect client;
    GetClientRect(&client);
    CPaintDC dc(this);
    // A busy board (the computer is thinking) shows the last picture at rest
    // instead of freezing the window until the move is done.
    std::unique_lock<std::mutex> hold(boardLock, std::try_to_lock);
    if (!hold.owns_lock()) {
        statusBar.SetPaneText(kTurnPane, turn, TRUE);
        paintSettledPicture(dc, client);
        return;
    }
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.right, client.bottom);
    CBitmap* kept = memory.SelectObject(&bitmap);
    CBrush white(RGB(255, 255, 255));
    memory.FillRect(&client, &white);
    const int32_t cell = boardCell();
    drawBoard(board, memory, cell);
    showRecord(memory, cell);
    showAnalysis(memory, cell);
    showReview();
    askPonder();
    // After the drawing, which settles the newest dot and so may end the game.
    const TurnPane moverPane = turnPane(board, mover());
    const bool ended = gameHasEnded(board);
    if (ended) {
        drawEndBanner(board, memory, cell, moverPane.text, moverPane.mark);
    }
    offerEndItems(gameOver(board));
    dc.BitBlt(0, 0, client.right, client.bottom, &memory, 0, 0, SRCCOPY);
    if (kept != nullptr) {
        memory.SelectObject(kept);
    }
    memory.DeleteDC();
    settledScore = scoreLine(board);
    std::optional<std::string> line;
    if (nodeLineToWrite) {
        line = nodeLineAt(*nodeLineToWrite);
        nodeLineToWrite.reset();
    }
    hold.unlock();
    statusBar.SetPaneText(kTurnPane, ended ? kGameOverText : turn, TRUE);
    statusBar.SetPaneText(kScorePane, settledScore, TRUE);
    showMoverPane(withAnalysisLine(moverPane));
    if (line) {
        statusBar.SetPaneText(kNodeLinePane, *line, TRUE);
    }
    settledPicture.CopyFrom(bitmap);
    white.DeleteObject();
    bitmap.DeleteObject();
    {
        std::lock_guard<std::mutex> counting(paintLock);
        ++paintCount;
    }
    painted.notify_all();
}

void COrvaneMainWnd::paintSettledPicture(CPaintDC& dc, const CRect& client) {
    CBrush white(RGB(255, 255, 255));
    dc.FillRect(&client, &white);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    memory.SelectObject(&settledPicture);
    dc.BitBlt(0, 0, client.right, client.bottom, &memory, 0, 0, SRCCOPY);
    memory.DeleteDC();
    statusBar.SetPaneText(kScorePane, settledScore, TRUE);
}

void COrvaneMainWnd::settleDot() {
    settleCaptures(board);
    boardSettled.notify_all();
}

uint64_t COrvaneMainWnd::paintsDone() {
    std::lock_guard<std::mutex> hold(paintLock);
    return paintCount;
}

void COrvaneMainWnd::waitForPaint(uint64_t seen) {
    // Bounded: a hidden or minimised window paints nothing.
    constexpr std::chrono::milliseconds kLongest(100);
    std::unique_lock<std::mutex> hold(paintLock);
    painted.wait_for(hold, kLongest, [&] { return paintCount > seen || board.computerOnly == 0; });
}
