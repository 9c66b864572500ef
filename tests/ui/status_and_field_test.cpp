#include "window_fixture.h"

#include "board/placement.h"
#include "board/rules.h"
#include "net/net_menu.h"
#include "net/net_worker.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "ui/resources.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(51, 0, 255);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

std::string moverText(WindowFixture& w) {
    w.picture();
    return w->statusBar.GetPaneText(kMoverPane);
}

// The captor's four dots round the victim's dot at (x, y), settled as played.
void surround(Board& board, int32_t x, int32_t y, int32_t captor, int32_t victim) {
    const int32_t dots[5][3] = {{x, y, victim},
                                {x, y - 1, captor},
                                {x - 1, y, captor},
                                {x + 1, y, captor},
                                {x, y + 1, captor}};
    for (const auto& dot : dots) {
        placeDot(board, dot[0], dot[1], dot[2]);
        settleCaptures(board);
    }
}

// Every free node takes a dot, column by column in stripes of one colour each,
// which shut nothing in.
void fillInStripes(Board& board) {
    for (int32_t x = 1; x <= board.width - 2; ++x) {
        for (int32_t y = 1; y <= board.height - 2; ++y) {
            placeDot(board, x, y, x % board.playerCount + 1);
        }
    }
}

QStringList settingsItems(WindowFixture& w) {
    QStringList texts;
    for (QAction* top : w->menu.bar()->actions()) {
        if (top->text() == "настройки") {
            for (QAction* action : top->menu()->actions()) {
                texts << action->text();
            }
        }
    }
    return texts;
}

} // namespace

class StatusAndFieldTest : public QObject {
    Q_OBJECT

private slots:
    void fifthPaneNamesTheColourToMoveInEveryMode();
    void fifthPaneGivesTheResultOnAFullBoard();
    void fieldAndRuleItemsFollowTheSettings();
    void choosingAFieldStartsAGameThatTheWindowShowsWhole();
    void theCrossOpensEveryNewTwoPlayerGame();
    void aNetworkGameIsPlayedOnTheOwnFieldAndRule();
    void openingAFileSetsTheFieldAndRule();
};

void StatusAndFieldTest::fifthPaneNamesTheColourToMoveInEveryMode() {
    WindowFixture w;
    // After the original four panes.
    QVERIFY(w->statusBar.GetPaneWidth(kMoverPane) > 0);
    struct Step {
        const char* name;
        void (*set)(WindowFixture&);
        const char* text;
        COLORREF mark;
    };
    const Step steps[] = {
        {"start", [](WindowFixture&) {}, "ходят красные", kRed},
        {"a dot", [](WindowFixture& f) { f.leftClick(WindowFixture::node(3, 3)); }, "ходят синие",
         kBlue},
        {"three players",
         [](WindowFixture& f) {
             f->menu.Choose(ID_PLAYERS_3);
             f.leftClick(WindowFixture::node(4, 3));
         },
         "ходят зелёные", kGreen},
        {"four players",
         [](WindowFixture& f) {
             f->menu.Choose(ID_PLAYERS_4);
             f.leftClick(WindowFixture::node(5, 3));
         },
         "ходят чёрные", kBlack},
        {"with the computer, the player's turn",
         [](WindowFixture& f) {
             f->menu.Choose(ID_PLAYERS_2);
             f->menu.Choose(ID_NEW_GAME);
             f->OnPlayWithComputer();
         },
         "ходят красные — вы", kRed},
        {"with the computer, its turn", [](WindowFixture& f) { f->board.pending = 1; },
         "ходят красные — компьютер", kRed},
        {"computer only",
         [](WindowFixture& f) {
             f->board.pending = 0;
             f->OnPlayWithComputer();
             f->board.computerOnly = 1;
         },
         "ходят красные — компьютер", kRed},
        {"network, our turn",
         [](WindowFixture& f) {
             f->board.computerOnly = 0;
             f->netActive = 1;
         },
         "ходят красные — ваш ход", kRed},
        {"network, the other side's turn", [](WindowFixture& f) { f->board.pending = 1; },
         "ходят красные — ход соперника", kRed},
    };
    for (const Step& step : steps) {
        step.set(w);
        QVERIFY2(moverText(w) == step.text, step.name);
        QVERIFY2(w->statusBar.GetPaneMark(kMoverPane) == step.mark, step.name);
        QVERIFY2(w->statusBar.GetPaneTip(kMoverPane).empty(), step.name);
    }
    w->netActive = 0;
    w->board.pending = 0;
}

void StatusAndFieldTest::fifthPaneGivesTheResultOnAFullBoard() {
    struct Capture {
        int32_t x, y, captor, victim;
    };
    struct Case {
        int32_t players;
        std::vector<Capture> captures;
        const char* text;
        std::optional<COLORREF> mark;
        const char* tip;
    };
    const Case cases[] = {
        {1, {}, "игра окончена", std::nullopt, ""},
        {2,
         {{5, 5, 1, 2}, {10, 5, 1, 2}, {15, 5, 2, 1}},
         "игра окончена: красные выиграли на 1 точку",
         kRed,
         ""},
        {2,
         {{5, 5, 2, 1}, {10, 5, 2, 1}, {15, 5, 2, 1}},
         "игра окончена: синие выиграли на 3 точки",
         kBlue,
         ""},
        {2, {{5, 5, 1, 2}, {15, 5, 2, 1}}, "игра окончена: ничья", std::nullopt, ""},
        {3,
         {{5, 5, 1, 2}, {10, 5, 3, 1}, {15, 5, 3, 2}},
         "игра окончена: больше всех взяли зелёные",
         kGreen,
         "взяли точек: красные 1, синие 0, зелёные 2"},
        {4,
         {{5, 5, 4, 1}, {10, 5, 4, 2}, {15, 5, 3, 4}, {20, 5, 2, 3}, {25, 5, 4, 3}},
         "игра окончена: больше всех взяли чёрные",
         kBlack,
         "взяли точек: красные 0, синие 1, зелёные 1, чёрные 3"},
        {4,
         {{5, 5, 4, 1}, {10, 5, 1, 4}},
         "игра окончена: ничья",
         std::nullopt,
         "взяли точек: красные 1, синие 0, зелёные 0, чёрные 1"},
    };
    for (const Case& c : cases) {
        WindowFixture w;
        const UINT items[] = {ID_PLAYERS_1, ID_PLAYERS_2, ID_PLAYERS_3, ID_PLAYERS_4};
        w->menu.Choose(items[c.players - 1]);
        {
            std::lock_guard<std::mutex> hold(w->boardLock);
            for (const Capture& capture : c.captures) {
                surround(w->board, capture.x, capture.y, capture.captor, capture.victim);
            }
            QCOMPARE(w->board.enclosureCount, static_cast<int32_t>(c.captures.size()));
            // One node left: the game goes on until it is taken.
            fillInStripes(w->board);
            removeDot(w->board, 30, 20);
        }
        QVERIFY(moverText(w).starts_with("ходят "));
        {
            std::lock_guard<std::mutex> hold(w->boardLock);
            placeDot(w->board, 30, 20, 30 % c.players + 1);
        }
        QCOMPARE(moverText(w), std::string(c.text));
        QCOMPARE(w->statusBar.GetPaneMark(kMoverPane), c.mark);
        QCOMPARE(w->statusBar.GetPaneTip(kMoverPane), std::string(c.tip));
    }
}

void StatusAndFieldTest::fieldAndRuleItemsFollowTheSettings() {
    WindowFixture w;
    const QStringList texts = settingsItems(w);
    const QStringList added = {"поле 36 × 29",     "поле 39 × 32", "поле 30 × 30",
                               "поле 25 × 25",     "поле 20 × 20", "стандартные правила",
                               "начинать с креста"};
    // After every earlier item of the menu; the external computer and the
    // thinking on the player's time after them.
    QCOMPARE(texts.back(), QString("думать во время хода соперника"));
    QCOMPARE(texts.at(texts.size() - 2), QString("внешний компьютер..."));
    QCOMPARE(texts.mid(texts.size() - added.size() - 2, added.size()), added);
    QCOMPARE(texts.at(texts.size() - added.size() - 3), QString("3 с"));
    struct Expected {
        UINT id;
        int state;
    };
    const Expected atStart[] = {
        {ID_FIELD_36_29, MF_CHECKED},   {ID_FIELD_39_32, MF_UNCHECKED},
        {ID_FIELD_30_30, MF_UNCHECKED}, {ID_FIELD_25_25, MF_UNCHECKED},
        {ID_FIELD_20_20, MF_UNCHECKED}, {ID_STANDARD_RULE, MF_UNCHECKED},
        {ID_START_CROSS, MF_UNCHECKED}, {ID_BOARD_SIZE, MF_GRAYED},
    };
    for (const Expected& item : atStart) {
        QCOMPARE(w->menu.GetMenuState(item.id), item.state);
    }
    QCOMPARE(w->board.width, kBoardWidth);
    QCOMPARE(w->board.rule, CaptureRule::Orvane);

    w.leftClick(WindowFixture::node(3, 3));
    w->menu.Choose(ID_STANDARD_RULE);
    QCOMPARE(w->board.rule, CaptureRule::Standard);
    QCOMPARE(w->board.dotCount, 0);
    QCOMPARE(w->menu.GetMenuState(ID_STANDARD_RULE), int(MF_CHECKED));
    w->menu.Choose(ID_STANDARD_RULE);
    QCOMPARE(w->board.rule, CaptureRule::Orvane);
    QCOMPARE(w->menu.GetMenuState(ID_STANDARD_RULE), int(MF_UNCHECKED));
    // The cross item only marks what the next new game does.
    w.leftClick(WindowFixture::node(3, 3));
    w->menu.Choose(ID_START_CROSS);
    QCOMPARE(w->menu.GetMenuState(ID_START_CROSS), int(MF_CHECKED));
    QCOMPARE(w->board.dotCount, 1);
}

void StatusAndFieldTest::choosingAFieldStartsAGameThatTheWindowShowsWhole() {
    WindowFixture w;
    struct Case {
        UINT item;
        int32_t width, height;
    };
    const Case cases[] = {{ID_FIELD_39_32, 39, 32},
                          {ID_FIELD_20_20, 20, 20},
                          {ID_FIELD_30_30, 30, 30},
                          {ID_FIELD_25_25, 25, 25},
                          {ID_FIELD_36_29, 36, 29}};
    for (const Case& c : cases) {
        w.leftClick(WindowFixture::node(3, 3));
        w->menu.Choose(c.item);
        QCOMPARE(w->board.width, c.width + 2);
        QCOMPARE(w->board.height, c.height + 2);
        QCOMPARE(w->board.dotCount, 0);
        for (UINT other :
             {ID_FIELD_36_29, ID_FIELD_39_32, ID_FIELD_30_30, ID_FIELD_25_25, ID_FIELD_20_20}) {
            QCOMPARE(w->menu.GetMenuState(other), int(other == c.item ? MF_CHECKED : MF_UNCHECKED));
        }
        QTest::qWait(0);
        CRect client;
        w->GetClientRect(&client);
        QVERIFY(client.right >= 570 && client.bottom >= 465);
        // The last node is in the window, and a click there lands on it.
        const int cell = std::min(client.right / (c.width + 2), client.bottom / (c.height + 2));
        const int step = cell - cell % 5;
        w.leftClick(QPoint(c.width * step, c.height * step));
        QCOMPARE(w->board.grid[c.width][c.height].color, 1);
    }
    // Back on the own field the window is the original one.
    QCOMPARE(w->qtFrame()->width(), 570);
}

void StatusAndFieldTest::theCrossOpensEveryNewTwoPlayerGame() {
    WindowFixture w;
    w->menu.Choose(ID_START_CROSS);
    w->menu.Choose(ID_NEW_GAME);
    QCOMPARE(w->board.dotCount, 4);
    QCOMPARE(w->board.grid[18][15].color, 1);
    QCOMPARE(w->board.grid[19][15].color, 2);
    w->menu.Choose(ID_FIELD_20_20);
    QCOMPARE(w->board.dotCount, 4);
    QCOMPARE(w->board.grid[10][10].color, 1);
    w->menu.Choose(ID_PLAYERS_3);
    w->menu.Choose(ID_NEW_GAME);
    QCOMPARE(w->board.dotCount, 0);
    w->menu.Choose(ID_PLAYERS_2);
    w->menu.Choose(ID_START_CROSS);
    w->menu.Choose(ID_NEW_GAME);
    QCOMPARE(w->board.dotCount, 0);
}

void StatusAndFieldTest::aNetworkGameIsPlayedOnTheOwnFieldAndRule() {
    const UINT added[] = {ID_FIELD_36_29, ID_FIELD_39_32,   ID_FIELD_30_30, ID_FIELD_25_25,
                          ID_FIELD_20_20, ID_STANDARD_RULE, ID_START_CROSS};
    WindowFixture w;
    w->menu.Choose(ID_FIELD_30_30);
    w->menu.Choose(ID_STANDARD_RULE);
    w.leftClick(WindowFixture::node(3, 3));
    {
        MessageBoxRecorder boxes;
        w->OnBecomeServer();
        QCOMPARE(w->board.width, kBoardWidth);
        QCOMPARE(w->board.height, kBoardHeight);
        QCOMPARE(w->board.rule, CaptureRule::Orvane);
        QCOMPARE(w->board.dotCount, 0);
        QVERIFY(QTest::qWaitFor([&] { return w->netActive == 1; }));
        // Grayed while the game runs, with the marks of the own field and rule.
        QCOMPARE(w->menu.GetMenuState(ID_FIELD_36_29), int(MF_CHECKED | MF_GRAYED));
        QCOMPARE(w->menu.GetMenuState(ID_STANDARD_RULE), int(MF_GRAYED));
        for (UINT id : added) {
            QVERIFY((w->menu.GetMenuState(id) & MF_GRAYED) != 0);
        }
        w->menu.Choose(ID_DISCONNECT);
        waitForNetWorker(*w.wnd);
    }
    for (UINT id : added) {
        QVERIFY((w->menu.GetMenuState(id) & (MF_GRAYED | MF_DISABLED)) == 0);
    }
    showNetworkMenu(w->menu, NetRole::Client);
    for (UINT id : added) {
        QVERIFY((w->menu.GetMenuState(id) & MF_GRAYED) != 0);
    }
    showIdleNetworkMenu(w->menu);
    // On the own field nothing changes: the game in play stays.
    w.leftClick(WindowFixture::node(3, 3));
    w->useOwnFieldAndRule();
    QCOMPARE(w->board.dotCount, 1);
}

void StatusAndFieldTest::openingAFileSetsTheFieldAndRule() {
    QTemporaryDir dir;
    const std::string path = dir.filePath("39.sgf").toStdString();
    WindowFixture w;
    w->menu.Choose(ID_FIELD_39_32);
    w->menu.Choose(ID_STANDARD_RULE);
    w.leftClick(WindowFixture::node(38, 31));
    {
        FileDialogScript dialogs({path});
        w->OnSaveGame();
    }
    w->menu.Choose(ID_FIELD_36_29);
    w->menu.Choose(ID_STANDARD_RULE);
    {
        MessageBoxRecorder boxes;
        FileDialogScript dialogs({path});
        w->OnOpenGame();
        QCOMPARE(boxes.texts(), std::vector<std::string>{});
    }
    QCOMPARE(w->board.width, 41);
    QCOMPARE(w->board.height, 34);
    QCOMPARE(w->board.rule, CaptureRule::Standard);
    QCOMPARE(w->board.grid[38][31].color, 1);
    QCOMPARE(w->menu.GetMenuState(ID_FIELD_39_32), int(MF_CHECKED));
    QCOMPARE(w->menu.GetMenuState(ID_FIELD_36_29), int(MF_UNCHECKED));
    QCOMPARE(w->menu.GetMenuState(ID_STANDARD_RULE), int(MF_CHECKED));
}

QTEST_MAIN(StatusAndFieldTest)
#include "status_and_field_test.moc"
