#include "ui/main_window.h"

#include "board/placement.h"
#include "board/rules.h"
#include "net/window_socket.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "ui/analysis_state.h"
#include "ui/board_scale.h"
#include "ui/computer_workers.h"
#include "ui/external_engine.h"
#include "ui/ponder_state.h"
#include "ui/resources.h"
#include "ui/review_state.h"
#include "ui/strong_engine.h"
#include "ui/strong_workers.h"

#include <algorithm>
#include <array>
#include <random>

namespace {

const char kTitle[] = "Orvane 0.73";

const MessageMapEntry<COrvaneMainWnd> kMessageMap[] = {
    {WM_CREATE, 0, &COrvaneMainWnd::OnCreate},
    {WM_LBUTTONDOWN, 0, &COrvaneMainWnd::OnLButtonDown},
    {WM_LBUTTONUP, 0, &COrvaneMainWnd::OnLButtonUp},
    {WM_RBUTTONDOWN, 0, &COrvaneMainWnd::OnRButtonDown},
    {WM_MOUSEMOVE, 0, &COrvaneMainWnd::OnMouseMove},
    {WM_COMMAND, ID_EXIT, &COrvaneMainWnd::OnClose},
    {WM_COMMAND, ID_NEW_GAME, &COrvaneMainWnd::OnNewGame},
    {WM_COMMAND, ID_PLAY_WITH_COMPUTER, &COrvaneMainWnd::OnPlayWithComputer},
    {WM_COMMAND, ID_PLAYERS_1, &COrvaneMainWnd::OnPlayers1},
    {WM_COMMAND, ID_PLAYERS_2, &COrvaneMainWnd::OnPlayers2},
    {WM_COMMAND, ID_PLAYERS_3, &COrvaneMainWnd::OnPlayers3},
    {WM_COMMAND, ID_PLAYERS_4, &COrvaneMainWnd::OnPlayers4},
    {WM_COMMAND, ID_COMPUTER_ONLY, &COrvaneMainWnd::OnComputerOnly},
    {WM_COMMAND, ID_MARK_LAST, &COrvaneMainWnd::OnMarkLast},
    {WM_COMMAND, ID_HOME_PAGE, &COrvaneMainWnd::OnHomePage},
    {WM_COMMAND, ID_CONNECT, &COrvaneMainWnd::OnConnect},
    {WM_COMMAND, ID_BECOME_SERVER, &COrvaneMainWnd::OnBecomeServer},
    {WM_COMMAND, ID_DISCONNECT, &COrvaneMainWnd::OnDisconnect},
    {WM_COMMAND, ID_SAVE_GAME, &COrvaneMainWnd::OnSaveGame},
    {WM_COMMAND, ID_OPEN_GAME, &COrvaneMainWnd::OnOpenGame},
    {WM_COMMAND, ID_STRONG_COMPUTER, &COrvaneMainWnd::OnStrongComputer},
    {WM_COMMAND, ID_THINK_300, &COrvaneMainWnd::OnThink300},
    {WM_COMMAND, ID_THINK_1000, &COrvaneMainWnd::OnThink1000},
    {WM_COMMAND, ID_THINK_3000, &COrvaneMainWnd::OnThink3000},
    {WM_COMMAND, ID_FIELD_36_29, &COrvaneMainWnd::OnField36x29},
    {WM_COMMAND, ID_FIELD_39_32, &COrvaneMainWnd::OnField39x32},
    {WM_COMMAND, ID_FIELD_30_30, &COrvaneMainWnd::OnField30x30},
    {WM_COMMAND, ID_FIELD_25_25, &COrvaneMainWnd::OnField25x25},
    {WM_COMMAND, ID_FIELD_20_20, &COrvaneMainWnd::OnField20x20},
    {WM_COMMAND, ID_STANDARD_RULE, &COrvaneMainWnd::OnStandardRule},
    {WM_COMMAND, ID_START_CROSS, &COrvaneMainWnd::OnStartCross},
    {WM_COMMAND, ID_RULES_HELP, &COrvaneMainWnd::OnRulesHelp},
    {WM_COMMAND, ID_GROUND, &COrvaneMainWnd::OnGround},
    {WM_COMMAND, ID_RESIGN, &COrvaneMainWnd::OnResign},
    {WM_COMMAND, ID_EXTERNAL_ENGINE, &COrvaneMainWnd::OnExternalEngine},
    {WM_COMMAND, ID_PONDER, &COrvaneMainWnd::OnPonder},
    {WM_TIMER, 0, &COrvaneMainWnd::OnTimer},
    {WM_CLOSE, 0, &COrvaneMainWnd::OnClose},
    {WM_PAINT, 0, &COrvaneMainWnd::OnPaint},
};

} // namespace

COrvaneMainWnd::COrvaneMainWnd()
    : strongEngine(std::make_shared<StrongEngine>()), strongPlayer(makeStrongPlayer(strongEngine)),
      externalEngine(std::make_unique<ExternalEngine>()),
      analysis(std::make_unique<AnalysisState>()), review(std::make_unique<ReviewState>()),
      ponder(std::make_unique<PonderState>()) {
    initBoard(board);
    record.start(board);
    // Games differ from one run to the next, also with a single core.
    strongLimits.seed = std::random_device{}();
    AfxSetResourceTable(&kResourceTable);
    Create(nullptr, kTitle, WS_OVERLAPPEDWINDOW, rectDefault, nullptr, nullptr, 0, nullptr);
    menu.LoadMenu(IDR_MAINMENU);
    SetMenu(&menu);
    menu.CheckMenuItem(ID_PLAYERS_2, MF_CHECKED);
    menu.CheckMenuItem(ID_MARK_LAST, MF_CHECKED);
    menu.CheckMenuRadioItem(ID_THINK_300, ID_THINK_3000, ID_THINK_1000, MF_BYCOMMAND);
    menu.CheckMenuRadioItem(ID_FIELD_36_29, ID_FIELD_20_20, ID_FIELD_36_29, MF_BYCOMMAND);
    // No automatic menu enabling to switch off: our menus never enable or gray
    // an item by themselves.
    menu.EnableMenuItem(ID_BOARD_SIZE, MF_GRAYED);
    placeWindow();
    board.pending = 0;
    netActive = 0;
}

COrvaneMainWnd::~COrvaneMainWnd() {
    *alive = false;
    stopWorkers();
    releaseBoard(board);
}

bool COrvaneMainWnd::OnWndMsg(const WindowMessage& msg, LRESULT& result) {
    // A command may close the window ("выход", a connect that is abandoned).
    const std::shared_ptr<const bool> windowAlive = alive;
    const bool handled = routeMessage<COrvaneMainWnd>(*this, kMessageMap, msg, result) ||
                         routeRecordMessage(msg, result) || routeAnalysisMessage(msg, result) ||
                         routeReviewMessage(msg, result);
    // Any command may have changed the game or a setting the ponder depends on.
    if (*windowAlive && msg.message == WM_COMMAND) {
        followPonder();
    }
    return handled;
}

int COrvaneMainWnd::OnCreate() {
    statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR);
    statusBar.SetIndicators(indicators.data(), static_cast<int>(indicators.size()));
    showMoverPane(turnPane(board, Mover::Anyone));
    createMoveList();
    createReviewDock();
    return 0;
}

void COrvaneMainWnd::placeWindow() {
    // The own field and smaller ones open at the original size, where the board
    // scales to fill the window; a larger field at the largest cell up to the
    // own one at which the window fits the screen.
    // The original corner, (75, 50), unless a panel or dock covers it.
    const CRect area = ScreenArea();
    const int left = std::max(75, area.left);
    const int top = std::max(50, area.top);
    int32_t cell = kCellSize;
    if (board.width > kBoardWidth || board.height > kBoardHeight) {
        const CRect room = ClientRoomOnScreen(left, top);
        cell = std::min(kCellSize, fittingCell(board, room.right, room.bottom));
    }
    const int width = std::max(kCellSize * kBoardWidth, cell * board.width);
    const int height = std::max(kCellSize * kBoardHeight, cell * board.height);
    // The original window, its bars reckoned at four cells; a larger board's
    // window grows by the bars as they are, which the fit above counted.
    MoveWindow(left, top, kCellSize * kBoardWidth, kCellSize * kBoardHeight + 4 * kCellSize, TRUE);
    EnsureClientSize(width, height);
}

int32_t COrvaneMainWnd::boardCell() const {
    CRect client;
    GetClientRect(&client);
    return fittingCell(board, client.right, client.bottom);
}

Mover COrvaneMainWnd::mover() const {
    if (netActive != 0) {
        return board.pending == 0 ? Mover::OurTurn : Mover::PeersTurn;
    }
    if (board.computerOnly != 0) {
        return Mover::Computer;
    }
    if (board.vsComputer != 0) {
        const bool replying =
            board.pending != 0 || strongReplyRunning != 0 || ruleReplyRunning != 0;
        return replying ? Mover::Computer : Mover::You;
    }
    return Mover::Anyone;
}

void COrvaneMainWnd::showMoverPane(const TurnPane& pane) {
    statusBar.SetPaneNarrowText(kMoverPane, pane.narrow);
    statusBar.SetPaneText(kMoverPane, pane.text, TRUE);
    statusBar.SetPaneMark(kMoverPane, pane.mark);
    statusBar.SetPaneTip(kMoverPane, pane.tip);
}

void COrvaneMainWnd::OnNewGame() {
    {
        std::lock_guard<std::mutex> hold(boardLock);
        resetBoard(board);
        // Never in a network game: the other side's board has no cross.
        if (isChecked(ID_START_CROSS) && !inNetworkGame()) {
            placeCross(board);
        }
        startRecord();
    }
    // A new game is no longer the file's game.
    if (!gameFile.empty() && !inNetworkGame()) {
        SetWindowText(kTitle);
    }
    gameFile.clear();
    // Both thinks were about the old game; computer-only play goes on with the new one.
    stopThinking(stopComputerOnly);
    stopStrongWorker(stopReply, replyThread);
    externalEngine->endProcess();
    showEndItems();
    showReviewOfRecord();
    placeWindow();
    InvalidateRect(nullptr, TRUE);
}

void COrvaneMainWnd::OnPlayWithComputer() {
    board.pending = 0;
    if (board.vsComputer == 0) {
        board.vsComputer = 1;
        menu.CheckMenuItem(ID_PLAY_WITH_COMPUTER, MF_CHECKED);
    } else {
        board.vsComputer = 0;
        menu.CheckMenuItem(ID_PLAY_WITH_COMPUTER, MF_UNCHECKED);
        stopStrongWorker(stopReply, replyThread);
    }
}

void COrvaneMainWnd::OnComputerOnly() {
    if (board.computerOnly != 0) {
        switchComputerOnlyOff();
        stopStrongWorker(stopComputerOnly, computerOnlyThread);
        return;
    }
    // A worker switched off a moment ago ends after its current move; never
    // let two run at once.
    if (computerOnlyThread) {
        computerOnlyThread->Join();
    }
    // Computer-only play answers the human dot itself.
    stopStrongWorker(stopReply, replyThread);
    board.computerOnly = 1;
    board.vsComputer = 1;
    board.pending = 1;
    menu.CheckMenuItem(ID_COMPUTER_ONLY, MF_CHECKED);
    computerOnlyThread =
        AfxBeginThread(computerOnlyWorker, this, THREAD_PRIORITY_LOWEST, 0, 0, nullptr);
}

void COrvaneMainWnd::switchComputerOnlyOff() {
    board.computerOnly = 0;
    board.pending = 0;
    board.vsComputer = 0;
    menu.CheckMenuItem(ID_PLAY_WITH_COMPUTER, MF_UNCHECKED);
    menu.CheckMenuItem(ID_COMPUTER_ONLY, MF_UNCHECKED);
    std::lock_guard<std::mutex> hold(paintLock);
    painted.notify_all();
}

void COrvaneMainWnd::OnMarkLast() {
    board.markLast = board.markLast == 0 ? 1 : 0;
    menu.CheckMenuItem(ID_MARK_LAST, board.markLast != 0 ? MF_CHECKED : MF_UNCHECKED);
    InvalidateRect(nullptr, FALSE);
}

void COrvaneMainWnd::setPlayers(UINT id, int32_t count) {
    for (UINT item : {ID_PLAYERS_1, ID_PLAYERS_2, ID_PLAYERS_3, ID_PLAYERS_4}) {
        menu.CheckMenuItem(item, item == id ? MF_CHECKED : MF_UNCHECKED);
    }
    if (board.playerCount != count) {
        std::lock_guard<std::mutex> hold(boardLock);
        board.playerCount = count;
        recordMove({MoveKind::Players, 0, 0, count});
    }
    showEndItems();
    InvalidateRect(nullptr, FALSE);
}

void COrvaneMainWnd::OnPlayers1() {
    setPlayers(ID_PLAYERS_1, 1);
}

void COrvaneMainWnd::OnPlayers2() {
    setPlayers(ID_PLAYERS_2, 2);
}

void COrvaneMainWnd::OnPlayers3() {
    setPlayers(ID_PLAYERS_3, 3);
}

void COrvaneMainWnd::OnPlayers4() {
    setPlayers(ID_PLAYERS_4, 4);
}

void COrvaneMainWnd::OnStrongComputer() {
    if (strongComputer == 0) {
        strongComputer = 1;
        menu.CheckMenuItem(ID_STRONG_COMPUTER, MF_CHECKED);
        return;
    }
    strongComputer = 0;
    menu.CheckMenuItem(ID_STRONG_COMPUTER, MF_UNCHECKED);
    // The workers go on with the rule-based computer, which answers at once.
    stopAllThinking();
}

void COrvaneMainWnd::setThinkTime(UINT id, int32_t ms) {
    menu.CheckMenuRadioItem(ID_THINK_300, ID_THINK_3000, id, MF_BYCOMMAND);
    // A think in progress keeps its time; the next one takes this.
    thinkMs = ms;
    thinkChosen = true;
}

void COrvaneMainWnd::OnThink300() {
    setThinkTime(ID_THINK_300, 300);
}

void COrvaneMainWnd::OnThink1000() {
    setThinkTime(ID_THINK_1000, 1000);
}

void COrvaneMainWnd::OnThink3000() {
    setThinkTime(ID_THINK_3000, 3000);
}

void COrvaneMainWnd::stopThinking(std::atomic<bool>& stop) {
    {
        std::lock_guard<std::mutex> hold(boardLock);
        stop = true;
    }
    stop.notify_all();
}

void COrvaneMainWnd::stopAllThinking() {
    stopThinking(stopReply);
    stopThinking(stopComputerOnly);
    takeBackPonder();
}

void COrvaneMainWnd::endWorkersAtExit() {
    closing = true;
    endAnalysisWorkers();
    endPonderWorker();
    board.computerOnly = 0;
    stopAllThinking();
    {
        std::lock_guard<std::mutex> hold(paintLock);
        painted.notify_all();
    }
    for (const std::unique_ptr<CWinThread>* worker : {&replyThread, &computerOnlyThread}) {
        if (*worker) {
            (*worker)->Join();
        }
    }
    externalEngine->endProcess();
}

void COrvaneMainWnd::stopStrongWorker(std::atomic<bool>& stop,
                                      std::unique_ptr<CWinThread>& worker) {
    stopThinking(stop);
    if (strongWorkerChosen() && worker) {
        worker->Join();
    }
}

void COrvaneMainWnd::OnHomePage() {
    ShellExecute(nullptr, "open", ORVANE_HOME_PAGE, "", nullptr, SW_SHOWNORMAL);
}

void COrvaneMainWnd::OnTimer() {
    onAnalysisTimer();
    onReviewTimer();
}

void COrvaneMainWnd::OnClose() {
    // A connect waiting for its peer gives up first; its handler then closes.
    if (abandonConnect(sock)) {
        return;
    }
    board.computerOnly = 0;
    board.vsComputer = 0;
    {
        // A move in progress must not see the count drop to 0 under it.
        std::lock_guard<std::mutex> hold(boardLock);
        board.playerCount = 0;
    }
    netActive = 0;
    // The thinks end during the pause below.
    closing = true;
    stopAllThinking();
    WSACleanup();
    // Taken under the socket lock, so a server worker adopting a connection
    // at this moment either finishes first or sees no socket.
    closesocket(takeWindowSocket(*this));
    Sleep(100);
    stopWorkers();
    CFrameWnd::OnClose();
}

void COrvaneMainWnd::stopWorkers() {
    board.computerOnly = 0;
    netActive = 0;
    closing = true;
    stopAllThinking();
    endAnalysisWorkers();
    endPonderWorker();
    {
        std::lock_guard<std::mutex> hold(paintLock);
        painted.notify_all();
    }
    // The user-interface thread cannot show a box while it waits here.
    AfxAnswerWorkerMessageBoxes(true);
    for (std::unique_ptr<CWinThread>* worker : {&replyThread, &computerOnlyThread, &netThread}) {
        if (*worker) {
            (*worker)->Join();
            worker->reset();
        }
    }
    AfxAnswerWorkerMessageBoxes(false);
    externalEngine->endProcess();
}
