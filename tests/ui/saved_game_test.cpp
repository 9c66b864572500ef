#include "support/scratch_folder.h"
#include "window_fixture.h"

#include "net/net_menu.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "sgf/game_file.h"
#include "ui/resources.h"

#include "support/board_state.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace {

constexpr QRgb kCapturedBlue = 0x3300c8;

// Red shuts in a blue dot at (5, 5) with three players; green plays between.
void playCaptureOfThree(WindowFixture& w) {
    w->menu.Choose(ID_PLAYERS_3);
    const QPoint moves[] = {WindowFixture::node(5, 4),   WindowFixture::node(5, 5),
                            WindowFixture::node(20, 20), WindowFixture::node(4, 5),
                            WindowFixture::node(10, 10), WindowFixture::node(21, 21),
                            WindowFixture::node(6, 5),   WindowFixture::node(12, 12),
                            WindowFixture::node(22, 22), WindowFixture::node(5, 6)};
    for (QPoint at : moves) {
        w.leftClick(at);
    }
}

std::vector<int> playerChecks(WindowFixture& w) {
    std::vector<int> checks;
    for (UINT id : {ID_PLAYERS_1, ID_PLAYERS_2, ID_PLAYERS_3, ID_PLAYERS_4}) {
        checks.push_back(w->menu.GetMenuState(id) & MF_CHECKED);
    }
    return checks;
}

QMenu* gameMenu(WindowFixture& w) {
    return w->menu.bar()->actions().front()->menu();
}

// Lets the queued command of a triggered menu action run.
void pressKeys(WindowFixture& w, Qt::Key key) {
    QTest::keyClick(w->qtFrame(), key, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

} // namespace

class SavedGameTest : public QObject {
    Q_OBJECT

private slots:
    void itemsComeAfterTheOthersWithTheirShortcuts();
    void shortcutsOpenTheDialogsAndStartANewGame();
    void savedGameOpensExactlyWithPlayersAndTitle();
    void badFilesShowABoxAndTheGameStays();
    void failedSaveShowsABoxAndKeepsTheTitle();
    void saveOntoALinkedFileSaysTheOtherNameKeepsTheOldGame();
    void networkGameGraysOpeningAndKeepsItsTitle();
    void openingWaitsForTheComputerAndPlayGoesOn();
};

void SavedGameTest::itemsComeAfterTheOthersWithTheirShortcuts() {
    WindowFixture w;
    QMenu* game = gameMenu(w);
    QCOMPARE(game->title(), QString("игра"));
    const QList<QAction*> items = game->actions();
    QCOMPARE(items.size(), 8);
    const char* texts[] = {
        "начать новую",      "играть с компьютером", "только компьютер", "выход",
        "сохранить игру...", "открыть игру...",      "заземлиться",      "сдаться"};
    const char* keys[] = {"Ctrl+N", "", "", "", "Ctrl+S", "Ctrl+O", "Ctrl+G", ""};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(items[i]->text(), QString::fromUtf8(texts[i]));
        QCOMPARE(items[i]->shortcut(), QKeySequence(QString::fromUtf8(keys[i])));
    }
    QCOMPARE(w->menu.GetMenuState(ID_SAVE_GAME), int(MF_ENABLED));
    QCOMPARE(w->menu.GetMenuState(ID_OPEN_GAME), int(MF_ENABLED));
}

void SavedGameTest::shortcutsOpenTheDialogsAndStartANewGame() {
    WindowFixture w;
    w->qtFrame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->qtFrame()));
    w.leftClick(WindowFixture::node(5, 5));
    const BoardState before = captureState(w->board);

    FileDialogScript dialogs({std::nullopt, std::nullopt});
    pressKeys(w, Qt::Key_S);
    pressKeys(w, Qt::Key_O);
    const std::vector<FileDialogScript::Shown> shown = dialogs.shown();
    QCOMPARE(shown.size(), size_t(2));
    QVERIFY(!shown[0].open);
    QVERIFY(shown[1].open);
    for (const FileDialogScript::Shown& dialog : shown) {
        QVERIFY(dialog.filter.find("*.sgf") != std::string::npos);
    }
    QCOMPARE(shown[0].title, std::string("Сохранить игру"));
    QCOMPARE(shown[1].title, std::string("Открыть игру"));
    // Cancelled: nothing changes.
    QVERIFY(captureState(w->board) == before);
    QCOMPARE(w->GetWindowText(), std::string("Orvane 0.73"));

    pressKeys(w, Qt::Key_N);
    QCOMPARE(w->board.dotCount, 0);
}

void SavedGameTest::savedGameOpensExactlyWithPlayersAndTitle() {
    ScratchFolder folder;
    const std::string file = folder.path("партия.sgf");
    WindowFixture w;
    playCaptureOfThree(w);
    QCOMPARE(w->board.enclosureCount, 1);
    const std::string before = describeBoard(w->board);

    FileDialogScript dialogs({file});
    w->menu.Choose(ID_SAVE_GAME);
    QVERIFY(std::filesystem::exists(file));
    QCOMPARE(w->GetWindowText(), std::string("Orvane 0.73 — партия.sgf"));
    // The next save offers the same file.
    dialogs.answer(std::nullopt);
    w->menu.Choose(ID_SAVE_GAME);
    QCOMPARE(dialogs.shown().back().fileName, file);

    w->menu.Choose(ID_NEW_GAME);
    QCOMPARE(w->GetWindowText(), std::string("Orvane 0.73"));
    w->menu.Choose(ID_PLAYERS_1);
    w.leftClick(WindowFixture::node(30, 3));

    dialogs.answer(file);
    w->menu.Choose(ID_OPEN_GAME);
    QCOMPARE(describeBoard(w->board), before);
    QCOMPARE(w->board.playerCount.load(), 3);
    QCOMPARE(playerChecks(w), (std::vector<int>{0, 0, int(MF_CHECKED), 0}));
    QCOMPARE(w->GetWindowText(), std::string("Orvane 0.73 — партия.sgf"));
    QCOMPARE(w.dotColour(w.picture(), 5, 5), kCapturedBlue);
    // The next dot has the colour that the saved game had to move: ten dots of
    // three players, so blue.
    w.leftClick(WindowFixture::node(30, 3));
    QCOMPARE(w->board.grid[30][3].color, 2);
}

void SavedGameTest::badFilesShowABoxAndTheGameStays() {
    ScratchFolder folder;
    struct Case {
        std::string path;
        std::string reason;
        std::string shown = {}; // the path as the box shows it, when not as it is
    };
    std::filesystem::create_directory(folder.path("папка"));
    QCOMPARE(mkfifo(folder.path("канал.sgf").c_str(), 0600), 0);
    const Case cases[] = {
        {folder.path("нет такого.sgf"), "такого файла нет."},
        {folder.path("две\nстроки\x1B[2J.sgf"), "такого файла нет.",
         folder.path("две\\nстроки\\x1b[2J.sgf")},
        {folder.path("игра\u202Efgs.exe"), "такого файла нет.", folder.path("игра\\u202efgs.exe")},
        {folder.path("папка"), "это папка, а не файл."},
        {folder.path("канал.sgf"), "это не обычный файл (а канал, устройство или сокет)."},
        {folder.write("empty.sgf", ""), "файл пуст."},
        {folder.write("text.sgf", "Hello\n"),
         "это не файл SGF, или он повреждён (строка 1, столбец 1)."},
        {folder.write("go.sgf", "(;GM[1];B[aa])"),
         "в файле записана не игра в точки (нет GM[40]) (строка 1, столбец 5)."},
        {folder.write("large.sgf", "(;GM[40]SZ[53:29])"),
         "поле в файле больше, чем 52 × 52 (строка 1, столбец 11)."},
        {folder.write("off.sgf", "(;GM[40]SZ[9]\n;B[ja])"),
         "в файле есть точка за краем поля (строка 2, столбец 3)."},
        {folder.write("taken.sgf", "(;GM[40];B[aa];W[aa])"),
         "в файле точка ставится на занятое место (строка 1, столбец 17)."},
        {folder.write("big.sgf", "(;GM[40]C[" + std::string(3 << 20, 'x') + "])"),
         "файл слишком велик для сохранённой игры."},
    };
    WindowFixture w;
    playCaptureOfThree(w);
    const BoardState before = captureState(w->board);
    for (const Case& c : cases) {
        MessageBoxRecorder boxes;
        FileDialogScript dialogs({c.path});
        w->menu.Choose(ID_OPEN_GAME);
        const std::vector<std::string> texts = boxes.texts();
        QCOMPARE(texts.size(), size_t(1));
        QCOMPARE(QString::fromStdString(texts[0]),
                 QString::fromStdString("Не удалось открыть игру из файла «" +
                                        (c.shown.empty() ? c.path : c.shown) + "»: " + c.reason));
        QVERIFY(captureState(w->board) == before);
        QCOMPARE(playerChecks(w), (std::vector<int>{0, 0, int(MF_CHECKED), 0}));
        QCOMPARE(w->GetWindowText(), std::string("Orvane 0.73"));
    }
}

void SavedGameTest::failedSaveShowsABoxAndKeepsTheTitle() {
    ScratchFolder folder;
    WindowFixture w;
    w.leftClick(WindowFixture::node(5, 5));
    const std::string nowhere = folder.path("нет папки/игра.sgf");
    MessageBoxRecorder boxes;
    FileDialogScript dialogs({nowhere});
    w->menu.Choose(ID_SAVE_GAME);
    QCOMPARE(boxes.texts(), std::vector<std::string>{"Не удалось сохранить игру в файл «" +
                                                     nowhere + "»: такой папки нет."});
    QCOMPARE(w->GetWindowText(), std::string("Orvane 0.73"));
    QVERIFY(!std::filesystem::exists(nowhere));

    const std::string fifo = folder.path("канал.sgf");
    QCOMPARE(mkfifo(fifo.c_str(), 0600), 0);
    MessageBoxRecorder fifoBoxes;
    dialogs.answer(fifo);
    w->menu.Choose(ID_SAVE_GAME);
    QCOMPARE(fifoBoxes.texts(),
             std::vector<std::string>{"Не удалось сохранить игру в файл «" + fifo +
                                      "»: это не обычный файл (а канал, устройство или сокет)."});
    QVERIFY(std::filesystem::is_fifo(fifo));
}

// A save onto one of two hard links saves, with a box that says the other
// name keeps the old game.
void SavedGameTest::saveOntoALinkedFileSaysTheOtherNameKeepsTheOldGame() {
    ScratchFolder folder;
    const std::string path = folder.write("игра.sgf", "old");
    std::filesystem::create_hard_link(path, folder.path("копия.sgf"));
    WindowFixture w;
    w.leftClick(WindowFixture::node(5, 5));
    MessageBoxRecorder boxes;
    FileDialogScript dialogs({path});
    w->menu.Choose(ID_SAVE_GAME);
    QCOMPARE(boxes.texts(),
             std::vector<std::string>{"Игра сохранена в файл «" + path +
                                      "»; у файла были и другие имена (жёсткие ссылки), под "
                                      "ними осталась прежняя игра."});
    QVERIFY(w->GetWindowText().ends_with("игра.sgf"));
    std::ifstream other(folder.path("копия.sgf"));
    QCOMPARE(std::string(std::istreambuf_iterator<char>(other), {}), std::string("old"));
    Board saved;
    initBoard(saved);
    QVERIFY(!sgf::loadGame(path, saved));
    QCOMPARE(saved.dotCount, 1);
    releaseBoard(saved);
}

// Opening would replace a board that the peer shares: it is grayed while the
// network menu stands. Saving stays, and the network title with it.
void SavedGameTest::networkGameGraysOpeningAndKeepsItsTitle() {
    ScratchFolder folder;
    WindowFixture w;
    w->qtFrame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->qtFrame()));
    for (NetRole role : {NetRole::Server, NetRole::Client}) {
        showNetworkMenu(w->menu, role);
        w->SetWindowText("Orvane 0.73 | client");
        QCOMPARE(w->menu.GetMenuState(ID_OPEN_GAME), int(MF_GRAYED));
        QCOMPARE(w->menu.GetMenuState(ID_SAVE_GAME), int(MF_ENABLED));
        const std::string file = folder.path("сетевая.sgf");
        FileDialogScript dialogs({file});
        pressKeys(w, Qt::Key_O);
        w->menu.Choose(ID_OPEN_GAME);
        QVERIFY(dialogs.shown().empty());
        w->menu.Choose(ID_SAVE_GAME);
        QVERIFY(std::filesystem::exists(file));
        QCOMPARE(w->GetWindowText(), std::string("Orvane 0.73 | client"));
        w->menu.Choose(ID_NEW_GAME);
        QCOMPARE(w->GetWindowText(), std::string("Orvane 0.73 | client"));
        showIdleNetworkMenu(w->menu);
        QCOMPARE(w->menu.GetMenuState(ID_OPEN_GAME), int(MF_ENABLED));
    }
}

void SavedGameTest::openingWaitsForTheComputerAndPlayGoesOn() {
    ScratchFolder folder;
    // The own rule: under the standard one, a file's two dots on the edge end its game.
    const std::string file = folder.write("start.sgf", "(;GM[40]SZ[36:29]RU[orvane];B[Jz];W[JA])");
    WindowFixture w;
    w->computerPlayer = firstFreeNode;
    w->menu.Choose(ID_COMPUTER_ONLY);
    QVERIFY(waitForDots(*w.wnd, 5));
    FileDialogScript dialogs({file});
    w->menu.Choose(ID_OPEN_GAME);
    QVERIFY(waitForDots(*w.wnd, 6));
    w->menu.Choose(ID_COMPUTER_ONLY);
    std::lock_guard<std::mutex> hold(w->boardLock);
    QCOMPARE(w->board.dots[0].x, 36);
    QCOMPARE(w->board.dots[0].y, 26);
    QCOMPARE(w->board.dots[1].y, 27);
    QCOMPARE(w->board.dots[2].x, 1);
}

QTEST_MAIN(SavedGameTest)
#include "saved_game_test.moc"
