#include "window_fixture.h"

#include "board/placement.h"
#include "platform/app.h"
#include "platform/message_box.h"
#include "ui/resources.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <thread>

namespace {

constexpr QRgb kRed = 0xff0000;
constexpr QRgb kBlue = 0x3300ff;
constexpr QRgb kGreen = 0x00c800;
constexpr QRgb kCapturedBlue = 0x3300c8;
constexpr QRgb kWhite = 0xffffff;

std::string pane(WindowFixture& w, int index) {
    return w->statusBar.GetPaneText(index);
}

// Red closes a diamond around a blue dot at (5, 5); blue plays elsewhere.
void playCapture(WindowFixture& w) {
    const QPoint moves[] = {WindowFixture::node(5, 4), WindowFixture::node(5, 5),
                            WindowFixture::node(4, 5), WindowFixture::node(10, 10),
                            WindowFixture::node(6, 5), WindowFixture::node(12, 12),
                            WindowFixture::node(5, 6)};
    for (QPoint at : moves) {
        w.leftClick(at);
    }
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithTitleMenuAndPanes();
    void clicksBecomeDotsOfTheColourToMove();
    void refusedClicksChangeNothing();
    void rightButtonRemovesInEveryMode();
    void nodeLineInsideAndOutsideTheBoard();
    void turnTextAndScoreLine();
    void captureIsDrawnAndCounted();
    void menuStatesFollowTheCommands();
    void playerCountChangesMidGame();
    void newGameKeepsSettingsAndPlacesTheWindow();
    void computerRepliesAfterTheButtonRelease();
    void computerOnlyRunsAndCanBeSwitchedOff();
    void computerOnlyStopsWhenNoMoveIsLeft();
    void closingWhileComputerOnlyRunsIsClean();
    void busyBoardKeepsPictureAndNodeLineUntilTheMoveIsDone();
    void applicationBoxIsOwnedByTheMainWindow();
};

void WindowTest::opensWithTitleMenuAndPanes() {
    WindowFixture w;
    QCOMPARE(w->GetWindowText(), std::string("Orvane 0.73"));
    QCOMPARE(w->qtFrame()->pos(), QPoint(75, 50));
    CRect client;
    w->GetClientRect(&client);
    QVERIFY(client.right >= 570 && client.bottom >= 465);

    struct Expected {
        UINT id;
        int state;
    };
    const Expected states[] = {
        {ID_NEW_GAME, MF_ENABLED},      {ID_PLAY_WITH_COMPUTER, MF_ENABLED},
        {ID_COMPUTER_ONLY, MF_ENABLED}, {ID_EXIT, MF_ENABLED},
        {ID_CONNECT, MF_ENABLED},       {ID_BECOME_SERVER, MF_ENABLED},
        {ID_DISCONNECT, MF_ENABLED},    {ID_PLAYERS_1, MF_UNCHECKED},
        {ID_PLAYERS_2, MF_CHECKED},     {ID_PLAYERS_3, MF_UNCHECKED},
        {ID_PLAYERS_4, MF_UNCHECKED},   {ID_BOARD_SIZE, MF_GRAYED},
        {ID_MARK_LAST, MF_CHECKED},     {ID_HOME_PAGE, MF_ENABLED},
    };
    for (const Expected& item : states) {
        QCOMPARE(w->menu.GetMenuState(item.id), item.state);
    }

    QCOMPARE(pane(w, 0), std::string(":)"));
    QCOMPARE(pane(w, 1), std::string("string2") + std::string(42, ' '));
    // Fixed widths measured from the templates: 2, 34, 49 and 60 characters.
    QVERIFY(w->statusBar.GetPaneWidth(0) < w->statusBar.GetPaneWidth(2));
    QVERIFY(w->statusBar.GetPaneWidth(2) < w->statusBar.GetPaneWidth(1));
    QVERIFY(w->statusBar.GetPaneWidth(1) < w->statusBar.GetPaneWidth(3));
    // The panes together are wider than the board; they are cut off at the
    // window's edge and hold neither the window nor a smaller one wide.
    QCOMPARE(w->qtFrame()->width(), 570);
    w->qtFrame()->resize(300, 300);
    QCOMPARE(w->qtFrame()->width(), 300);
    w->menu.Choose(ID_NEW_GAME);
    QCOMPARE(w->qtFrame()->width(), 570);
    w.picture();
    QCOMPARE(pane(w, 2), std::string("Можно ставить."));
    QCOMPARE(pane(w, 3), std::string("ничья пока :)"));
}

void WindowTest::clicksBecomeDotsOfTheColourToMove() {
    struct Case {
        UINT players;
        QRgb colours[4];
    };
    const Case cases[] = {
        {ID_PLAYERS_1, {kRed, kRed, kRed, kRed}},
        {ID_PLAYERS_2, {kRed, kBlue, kRed, kBlue}},
        {ID_PLAYERS_3, {kRed, kBlue, kGreen, kRed}},
    };
    for (const Case& c : cases) {
        WindowFixture w;
        w->menu.Choose(c.players);
        for (int i = 0; i < 4; ++i) {
            // Off the node by a few pixels: the click snaps to the nearest node.
            w.leftClick(WindowFixture::node(3 + 2 * i, 4, 4, -5));
        }
        const QImage image = w.picture();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(w.dotColour(image, 3 + 2 * i, 4), c.colours[i]);
        }
        // The last dot carries the white marker; an empty node shows the grid.
        QCOMPARE(image.pixel(9 * 15, 4 * 15) & 0xffffff, kWhite);
        QCOMPARE(image.pixel(4 * 15, 4 * 15) & 0xffffff, QRgb(0x323232));
        QCOMPARE(w->board.pending.load(), 1);
    }
}

void WindowTest::refusedClicksChangeNothing() {
    WindowFixture w;
    w.leftClick(WindowFixture::node(3, 3));
    const QImage before = w.picture();
    const QPoint refused[] = {WindowFixture::node(3, 3, 2, 2), WindowFixture::node(0, 0, 1, 1),
                              WindowFixture::node(37, 10), WindowFixture::node(10, 30)};
    for (QPoint at : refused) {
        w.leftClick(at);
    }
    QCOMPARE(w->board.dotCount, 1);
    QCOMPARE(w->board.moveCount, 1);
    QCOMPARE(w.picture(), before);

    // In play with the computer a click while pending is set is ignored.
    w->computerPlayer = [](Board&) { return 0; };
    w->OnPlayWithComputer();
    w->board.pending = 1;
    w.leftClick(WindowFixture::node(8, 8));
    if (w->replyThread) {
        w->replyThread->Join();
    }
    QCOMPARE(w->board.dotCount, 1);
}

void WindowTest::rightButtonRemovesInEveryMode() {
    struct Mode {
        int32_t vsComputer;
        int32_t netActive;
    };
    const Mode modes[] = {{0, 0}, {1, 0}, {0, 1}};
    for (const Mode& mode : modes) {
        WindowFixture w;
        w.leftClick(WindowFixture::node(6, 6));
        w.leftClick(WindowFixture::node(7, 7));
        w->board.vsComputer = mode.vsComputer;
        w->netActive = mode.netActive;
        w->board.pending = 1;
        w.rightClick(WindowFixture::node(6, 6, 3, -3));
        QCOMPARE(w->board.dotCount, 1);
        QCOMPARE(w->board.grid[6][6].color, 0);
        QCOMPARE(w.picture().pixel(6 * 15, 6 * 15) & 0xffffff, QRgb(0x323232));
        w.rightClick(WindowFixture::node(20, 20));
        QCOMPARE(w->board.dotCount, 1);
        w->netActive = 0;
    }
}

void WindowTest::nodeLineInsideAndOutsideTheBoard() {
    WindowFixture w;
    w.mouseMove(WindowFixture::node(3, 4, 2, 2));
    QCOMPARE(pane(w, 1), std::string("3:4 st: 0 color: 0 isL: 0 Go: 0"));
    w.leftClick(WindowFixture::node(3, 4));
    w.mouseMove(WindowFixture::node(3, 4, -1, 1));
    QCOMPARE(pane(w, 1), std::string("3:4 st: -1 color: 1 isL: 0 Go: 0"));

    // Below the last row and right of the last column: the snapped numbers
    // with the fields of the cell at (37, 30).
    w->board.grid[37][30].st = 7;
    w->qtFrame()->resize(700, 650);
    QTest::qWait(0);
    w.mouseMove(QPoint(600, 470));
    QCOMPARE(pane(w, 1), std::string("40:31 st: 7 color: 0 isL: 0 Go: 0"));
    w->OnMouseMove(0, CPoint{-40, 20});
    QCOMPARE(pane(w, 1).substr(0, 10), std::string("-2:1 st: 0"));
}

void WindowTest::turnTextAndScoreLine() {
    WindowFixture w;
    w->OnPlayWithComputer();
    w->board.pending = 1;
    w.picture();
    QCOMPARE(pane(w, 2), std::string("Думаю..."));
    w->board.pending = 0;
    w.picture();
    QCOMPARE(pane(w, 2), std::string("Можно ставить."));
    w->OnPlayWithComputer();
    w->netActive = 1;
    w->board.pending = 1;
    w.picture();
    QCOMPARE(pane(w, 2), std::string("Можно ставить."));
    w->netActive = 0;
    for (UINT players : {ID_PLAYERS_3, ID_PLAYERS_4}) {
        w->menu.Choose(players);
        w.picture();
        QCOMPARE(pane(w, 3), std::string("не умею такое считать..."));
    }
    w->menu.Choose(ID_PLAYERS_1);
    w.picture();
    QCOMPARE(pane(w, 3), std::string("ничья пока :)"));
}

void WindowTest::captureIsDrawnAndCounted() {
    WindowFixture w;
    playCapture(w);
    const QImage image = w.picture();
    QCOMPARE(w->board.enclosureCount, 1);
    QCOMPARE(w.dotColour(image, 5, 5), kCapturedBlue);
    // The outline runs from (5, 4) to (6, 5) in red.
    QCOMPARE(image.pixel(5 * 15 + 7, 4 * 15 + 7) & 0xffffff, kRed);
    QCOMPARE(pane(w, 3), std::string(" 1 : 0  красные ведут"));
}

void WindowTest::menuStatesFollowTheCommands() {
    WindowFixture w;
    w->computerPlayer = firstFreeNode;
    struct Step {
        UINT command;
        UINT item;
        int state;
    };
    const Step steps[] = {
        {ID_PLAY_WITH_COMPUTER, ID_PLAY_WITH_COMPUTER, MF_CHECKED},
        {ID_PLAY_WITH_COMPUTER, ID_PLAY_WITH_COMPUTER, MF_UNCHECKED},
        {ID_MARK_LAST, ID_MARK_LAST, MF_UNCHECKED},
        {ID_MARK_LAST, ID_MARK_LAST, MF_CHECKED},
        {ID_PLAYERS_4, ID_PLAYERS_4, MF_CHECKED},
        {ID_PLAYERS_4, ID_PLAYERS_2, MF_UNCHECKED},
        {ID_PLAYERS_1, ID_PLAYERS_4, MF_UNCHECKED},
        {ID_PLAYERS_2, ID_PLAYERS_2, MF_CHECKED},
        {ID_PLAYERS_2, ID_PLAYERS_1, MF_UNCHECKED},
        {ID_BOARD_SIZE, ID_BOARD_SIZE, MF_GRAYED},
    };
    for (const Step& step : steps) {
        w->menu.Choose(step.command);
        QCOMPARE(w->menu.GetMenuState(step.item), step.state);
    }

    // Computer-only on: 40011 stays without a check mark though vsComputer is set.
    w->OnPlayWithComputer();
    w->OnPlayWithComputer();
    w->menu.Choose(ID_COMPUTER_ONLY);
    QCOMPARE(w->menu.GetMenuState(ID_COMPUTER_ONLY), int(MF_CHECKED));
    QCOMPARE(w->menu.GetMenuState(ID_PLAY_WITH_COMPUTER), int(MF_UNCHECKED));
    QCOMPARE(w->board.vsComputer.load(), 1);
    // Play with the computer switched on and off does not stop computer-only play.
    w->menu.Choose(ID_PLAY_WITH_COMPUTER);
    w->menu.Choose(ID_PLAY_WITH_COMPUTER);
    QCOMPARE(w->board.computerOnly.load(), 1);
    QCOMPARE(w->board.pending.load(), 0);
    w->menu.Choose(ID_COMPUTER_ONLY);
    QCOMPARE(w->menu.GetMenuState(ID_COMPUTER_ONLY), int(MF_UNCHECKED));
    QCOMPARE(w->menu.GetMenuState(ID_PLAY_WITH_COMPUTER), int(MF_UNCHECKED));

    // Grayed and disabled items cannot be chosen; only grayed ones look gray.
    w->menu.EnableMenuItem(ID_MARK_LAST, MF_DISABLED);
    w->menu.Choose(ID_MARK_LAST);
    QCOMPARE(w->board.markLast.load(), 1);
    w->menu.EnableMenuItem(ID_PLAYERS_3, MF_GRAYED);
    w->menu.Choose(ID_PLAYERS_3);
    QCOMPARE(w->board.playerCount.load(), 2);
}

void WindowTest::playerCountChangesMidGame() {
    WindowFixture w;
    for (int i = 0; i < 5; ++i) {
        w.leftClick(WindowFixture::node(2 + 2 * i, 10));
    }
    w->menu.Choose(ID_PLAYERS_3);
    w.leftClick(WindowFixture::node(2, 14));
    QCOMPARE(w->board.grid[2][14].color, 3);
    QCOMPARE(w.dotColour(w.picture(), 2, 14), kGreen);
}

void WindowTest::newGameKeepsSettingsAndPlacesTheWindow() {
    WindowFixture w;
    w->menu.Choose(ID_PLAYERS_3);
    w->menu.Choose(ID_MARK_LAST);
    w.leftClick(WindowFixture::node(4, 4));
    w->qtFrame()->move(300, 200);
    w->qtFrame()->resize(400, 300);
    w->menu.Choose(ID_NEW_GAME);
    QCOMPARE(w->board.dotCount, 0);
    QCOMPARE(w->board.playerCount.load(), 3);
    QCOMPARE(w->board.markLast.load(), 0);
    QCOMPARE(w->qtFrame()->pos(), QPoint(75, 50));
    CRect client;
    w->GetClientRect(&client);
    QVERIFY(client.right >= 570 && client.bottom >= 465);
}

void WindowTest::computerRepliesAfterTheButtonRelease() {
    WindowFixture w;
    w->computerPlayer = firstFreeNode;
    w->menu.Choose(ID_PLAY_WITH_COMPUTER);
    QTest::mousePress(w->qtClient(), Qt::LeftButton, {}, WindowFixture::node(20, 20));
    QCOMPARE(w->board.pending.load(), 1);
    w.picture();
    QCOMPARE(pane(w, 2), std::string("Думаю..."));
    QTest::mouseRelease(w->qtClient(), Qt::LeftButton, {}, WindowFixture::node(20, 20));
    QCOMPARE(w->board.pending.load(), 0);
    QVERIFY(waitForDots(*w.wnd, 2));
    w->replyThread->Join();
    QCOMPARE(w->replyThread->ExitCode(), UINT(1));
    QCOMPARE(w->board.grid[1][1].color, 2);
    const QImage image = w.picture();
    QCOMPARE(w.dotColour(image, 1, 1), kBlue);
    QCOMPARE(pane(w, 2), std::string("Можно ставить."));

    // No move left: no reply, and the next click is accepted.
    w->computerPlayer = [](Board&) { return 0; };
    w.leftClick(WindowFixture::node(21, 21));
    w->replyThread->Join();
    QCOMPARE(w->replyThread->ExitCode(), UINT(0));
    w.leftClick(WindowFixture::node(22, 22));
    QCOMPARE(w->board.dotCount, 4);
}

void WindowTest::computerOnlyRunsAndCanBeSwitchedOff() {
    WindowFixture w;
    w->computerPlayer = firstFreeNode;
    w->menu.Choose(ID_COMPUTER_ONLY);
    QVERIFY(waitForDots(*w.wnd, 4));
    // Clicks are refused while the computer plays all colours, and their
    // release starts no reply: pending stays set for the whole mode.
    w.leftClick(WindowFixture::node(30, 25));
    QCOMPARE(w->board.grid[30][25].color, 0);
    QCOMPARE(w->board.pending.load(), 1);
    // A right click takes effect between two computer moves.
    w.rightClick(WindowFixture::node(1, 1));
    QCOMPARE(w->board.grid[1][1].color, 0);
    w.picture();
    QCOMPARE(pane(w, 2), std::string("Думаю..."));
    w->menu.Choose(ID_COMPUTER_ONLY);
    w->computerOnlyThread->Join();
    const int32_t dots = w->board.dotCount;
    QCOMPARE(w->board.computerOnly.load(), 0);
    QCOMPARE(w->board.vsComputer.load(), 0);
    QCOMPARE(w->board.pending.load(), 0);
    QCOMPARE(w->menu.GetMenuState(ID_COMPUTER_ONLY), int(MF_UNCHECKED));
    QTest::qWait(0);
    QCOMPARE(w->board.dotCount, dots);
}

void WindowTest::computerOnlyStopsWhenNoMoveIsLeft() {
    // A full board (result 0), and a result code with no dot placed: the
    // computer refuses every free node it has left.
    int (*const players[])(Board&) = {firstFreeNode, [](Board&) { return 22; }};
    for (int (*player)(Board&) : players) {
        WindowFixture w;
        w->computerPlayer = player;
        if (player == firstFreeNode) {
            std::lock_guard<std::mutex> hold(w->boardLock);
            while (firstFreeNode(w->board) != 0) {
            }
        }
        w->menu.Choose(ID_COMPUTER_ONLY);
        w->computerOnlyThread->Join();
        QCOMPARE(w->board.computerOnly.load(), 0);
        QCOMPARE(w->board.vsComputer.load(), 0);
        QCOMPARE(w->menu.GetMenuState(ID_COMPUTER_ONLY), int(MF_UNCHECKED));
        QCOMPARE(w->menu.GetMenuState(ID_PLAY_WITH_COMPUTER), int(MF_UNCHECKED));
    }
}

void WindowTest::closingWhileComputerOnlyRunsIsClean() {
    static std::atomic<int> moves = 0;
    WindowFixture w;
    w->computerPlayer = [](Board& board) {
        ++moves;
        return firstFreeNode(board);
    };
    w->menu.Choose(ID_COMPUTER_ONLY);
    QVERIFY(waitForDots(*w.wnd, 3));
    w.close();
    const int afterClose = moves;
    QTest::qWait(0);
    QCOMPARE(moves.load(), afterClose);
}

void WindowTest::busyBoardKeepsPictureAndNodeLineUntilTheMoveIsDone() {
    WindowFixture w;
    w.leftClick(WindowFixture::node(8, 8));
    const QImage settled = w.picture();
    const std::string line = pane(w, 1);
    std::mutex gate;
    std::condition_variable changed;
    int stage = 0;
    // Another thread holds the board and places a dot while the window paints.
    std::thread holder([&] {
        std::lock_guard<std::mutex> board(w->boardLock);
        placeDot(w->board, 9, 9, 2);
        std::unique_lock<std::mutex> hold(gate);
        stage = 1;
        changed.notify_all();
        changed.wait(hold, [&] { return stage == 2; });
    });
    {
        std::unique_lock<std::mutex> hold(gate);
        changed.wait(hold, [&] { return stage == 1; });
    }
    QCOMPARE(w.picture(), settled);
    w.mouseMove(WindowFixture::node(9, 9));
    QCOMPARE(pane(w, 1), line);
    {
        std::lock_guard<std::mutex> hold(gate);
        stage = 2;
    }
    changed.notify_all();
    holder.join();
    QCOMPARE(w.dotColour(w.picture(), 9, 9), kBlue);
    QCOMPARE(pane(w, 1), std::string("9:9 st: -1 color: 2 isL: 0 Go: 0"));
}

void WindowTest::applicationBoxIsOwnedByTheMainWindow() {
    WindowFixture w;
    CWinApp app;
    app.m_pMainWnd = w.wnd;
    // A box without an owner could fall behind the window it blocks.
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            owner = box->parentWidget();
            box->close();
        }
    });
    AfxMessageBox("Ошибка подключения.\n", MB_OK);
    app.m_pMainWnd = nullptr;
    QCOMPARE(owner, w->qtFrame());
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
