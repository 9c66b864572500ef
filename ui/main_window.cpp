#include "ui/main_window.h"

#include "board/placement.h"
#include "net/window_socket.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "ui/computer_workers.h"
#include "ui/resources.h"

#include <array>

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
    {WM_TIMER, 0, &COrvaneMainWnd::OnTimer},
    {WM_CLOSE, 0, &COrvaneMainWnd::OnClose},
    {WM_PAINT, 0, &COrvaneMainWnd::OnPaint},
};

} // namespace

COrvaneMainWnd::COrvaneMainWnd() {
    initBoard(board);
    AfxSetResourceTable(&kResourceTable);
    Create(nullptr, kTitle, WS_OVERLAPPEDWINDOW, rectDefault, nullptr, nullptr, 0, nullptr);
    menu.LoadMenu(IDR_MAINMENU);
    SetMenu(&menu);
    menu.CheckMenuItem(ID_PLAYERS_2, MF_CHECKED);
    menu.CheckMenuItem(ID_MARK_LAST, MF_CHECKED);
    // No automatic menu enabling to switch off: our menus never enable or gray
    // an item by themselves.
    menu.EnableMenuItem(ID_BOARD_SIZE, MF_GRAYED);
    placeWindow();
    board.pending = 0;
    netActive = 0;
}

COrvaneMainWnd::~COrvaneMainWnd() {
    stopWorkers();
    releaseBoard(board);
}

bool COrvaneMainWnd::OnWndMsg(const WindowMessage& msg, LRESULT& result) {
    return routeMessage<COrvaneMainWnd>(*this, kMessageMap, msg, result);
}

int COrvaneMainWnd::OnCreate() {
    statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR);
    statusBar.SetIndicators(indicators.data(), static_cast<int>(indicators.size()));
    return 0;
}

void COrvaneMainWnd::placeWindow() {
    const int width = board.cellSize * board.width;
    MoveWindow(75, 50, width, board.cellSize * (board.height + 4), TRUE);
    EnsureClientSize(width, board.cellSize * board.height);
}

void COrvaneMainWnd::OnNewGame() {
    {
        std::lock_guard<std::mutex> hold(boardLock);
        resetBoard(board);
    }
    // A new game is no longer the file's game.
    if (!gameFile.empty() && !inNetworkGame()) {
        SetWindowText(kTitle);
    }
    gameFile.clear();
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
    }
}

void COrvaneMainWnd::OnComputerOnly() {
    if (board.computerOnly != 0) {
        switchComputerOnlyOff();
        return;
    }
    // A worker switched off a moment ago ends after its current move; never
    // let two run at once.
    if (computerOnlyThread) {
        computerOnlyThread->Join();
    }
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
    board.playerCount = count;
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

void COrvaneMainWnd::OnHomePage() {
    ShellExecute(nullptr, "open", ORVANE_HOME_PAGE, "", nullptr, SW_SHOWNORMAL);
}

void COrvaneMainWnd::OnTimer() {}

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
}
