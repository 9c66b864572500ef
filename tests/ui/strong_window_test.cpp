/*
 * Drives the main window through its menu and mouse, with a computer player that runs on another
 * thread, and checks the board, menu state and status bar that result. A test usually puts a
 * FakeStrong into the window's strongPlayer, starts a think with a menu command or a human dot,
 * and steers that think through the fake's hold and counters. The fake's fields are shared between
 * the test and the thinking thread, so a test takes the fake's lock or waits until no think is
 * running before it touches what a think uses. Board changes made directly by a test are done
 * under boardLock. The last test keeps the window's own strong player and checks that its dots are
 * legal.
 */
#include "window_fixture.h"

#include "ui/resources.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Red 0x33, green 0, blue 0xff, with the alpha byte left at zero. This is what dotColour must give
// for a dot of colour 2, so a value that carries opaque alpha would not compare equal.
constexpr QRgb kBlue = 0x3300ff;

// In these tests pane 1 holds the line about the node under the mouse and pane 2 says whether a
// dot may be placed or a think is on. Pane 2 is read here only after a picture() call.
std::string pane(WindowFixture& w, int index) {
    return w->statusBar.GetPaneText(index);
}

// A strong player for tests: answers a fixed node, or the first open one, and
// can hold its think until the test releases it or the window stops it.
struct FakeStrong {
    enum class Hold { No, UntilStopped, UntilReleased };

    std::mutex lock;
    // One condition variable serves both the test, which waits for a counter, and a held think,
    // which waits for the release. That is why notify_all is used: notify_one could wake the wrong
    // waiter.
    std::condition_variable changed;
    Hold hold = Hold::No;
    // Never goes back to false, so one release() also lets every later UntilReleased think pass
    // without a pause.
    bool released = false;
    // Used only while firstOpen is false; an empty value then means that the player found no move.
    std::optional<StrongMove> answer;
    bool firstOpen = true;
    // Calls counts thinks begun and returned counts thinks about to give their answer. A
    // difference of one means that one think is still held or choosing.
    int calls = 0;
    int returned = 0;
    std::vector<StrongPosition> positions;
    std::vector<StrongLimits> limits;

    // Records its arguments first and holds afterwards, so a test can inspect the position while
    // the think is still blocked. The answer is chosen after the hold, hence a test may change
    // answer or firstOpen only while no think is running, as both are read without the lock.
    std::optional<StrongMove> think(const StrongPosition& position, const StrongLimits& given,
                                    const std::atomic<bool>& stop) {
        Hold holding = Hold::No;
        {
            std::lock_guard<std::mutex> guard(lock);
            ++calls;
            positions.push_back(position);
            limits.push_back(given);
            // Copied under the lock, so changing hold later affects the next think and not this
            // one.
            holding = hold;
        }
        changed.notify_all();
        if (holding == Hold::UntilStopped) {
            // Blocks while the flag is false. Whoever sets the flag must also notify it, because
            // std::atomic::wait need not wake on a plain store.
            stop.wait(false);
        } else if (holding == Hold::UntilReleased) {
            std::unique_lock<std::mutex> guard(lock);
            // The predicate is checked before sleeping, so a release that came before this line is
            // not lost.
            changed.wait(guard, [&] { return released; });
        }
        std::optional<StrongMove> move = answer;
        if (firstOpen) {
            move = firstOpenNode(position);
        }
        {
            std::lock_guard<std::mutex> guard(lock);
            ++returned;
        }
        changed.notify_all();
        return move;
    }

    // Scans column by column: node (x, y) has index x * height + y, so with a height of 30 node
    // (1, 2) would be entry 32. On a board with (1, 1) open the tests expect exactly that node,
    // and they use it to recognise this player's dot.
    static std::optional<StrongMove> firstOpenNode(const StrongPosition& position) {
        for (int32_t x = 0; x < position.width; ++x) {
            for (int32_t y = 0; y < position.height; ++y) {
                if (position.open[static_cast<size_t>(x * position.height + y)] != 0) {
                    return StrongMove{x, y};
                }
            }
        }
        return std::nullopt;
    }

    void release() {
        {
            std::lock_guard<std::mutex> guard(lock);
            released = true;
        }
        changed.notify_all();
    }

    // Waits until `count` reaches n; false after 30 s.
    bool waitFor(const int& count, int n) {
        // The count is taken by reference and must be one of this object's own counters: the
        // predicate reads it again under the lock at each wake-up, which a copied value would not
        // allow.
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(30), [&] { return count >= n; });
    }

    int returnedNow() {
        std::lock_guard<std::mutex> guard(lock);
        return returned;
    }
};

// The fake goes into the window; it lives as long as the window's copy of it.
std::shared_ptr<FakeStrong> useFake(WindowFixture& w) {
    auto fake = std::make_shared<FakeStrong>();
    // The lambda holds its own shared pointer, so a think that outlasts the test's local pointer
    // still has a live fake.
    w->strongPlayer = [fake](const StrongPosition& position, const StrongLimits& limits,
                             const std::atomic<bool>& stop) {
        return fake->think(position, limits, stop);
    };
    return fake;
}

// Finds a top-level menu by its exact title; null when there is none.
QMenu* popup(WindowFixture& w, const QString& title) {
    for (QAction* action : w->menu.bar()->actions()) {
        if (action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

// Looks only at the direct items of the settings menu, so the player counts inside the submenu are
// not found here.
QAction* item(WindowFixture& w, const char* text) {
    for (QAction* action : popup(w, "настройки")->actions()) {
        if (action->text() == QString::fromUtf8(text)) {
            return action;
        }
    }
    return nullptr;
}

// Triggers a menu item as a click on it does, and lets its command run.
void trigger(WindowFixture& w, const char* text) {
    item(w, text)->trigger();
    // Delivers events that are already queued, so a command posted by the trigger has run before
    // the caller checks its result.
    QCoreApplication::processEvents();
}

// Play with the computer, the strong one, and a human dot at (20, 20).
void humanDotAgainstStrong(WindowFixture& w) {
    // Both commands are toggles, so this expects a window where both modes are off; calling it
    // twice on one window would switch them off again. They come before the click because the dot
    // is what starts the reply.
    w->menu.Choose(ID_PLAY_WITH_COMPUTER);
    w->menu.Choose(ID_STRONG_COMPUTER);
    w.leftClick(WindowFixture::node(20, 20));
}

} // namespace

// Qt Test runs the private slots one by one in the order declared here. Each test builds its own
// window, so none depends on the state another one left.
class StrongWindowTest : public QObject {
    Q_OBJECT

private slots:
    void newItemsComeAfterTheOriginalOnes();
    void thinkingTimeIsOneChoiceOfThree();
    void strongComputerAnswersAHumanDot();
    void windowAnswersWhileTheStrongReplyThinks();
    void moverPaneFillsOverTheThinkingTime();
    void strongComputerPlaysAlone();
    void thinkStopsWhenItsGameOrModeGoes();
    void computerOnlyThinkStopsWithTheMode();
    void realStrongComputerAnswersWithLegalDots();
};

void StrongWindowTest::newItemsComeAfterTheOriginalOnes() {
    WindowFixture w;
    // Every menu in order, a submenu's items indented.
    QStringList shown;
    // Flattens the menu tree into one list, so a single comparison covers titles, order and
    // nesting. An added, moved or renamed item fails it, and so does a separator, which would
    // appear as a line of blanks.
    for (QAction* top : w->menu.bar()->actions()) {
        shown << top->text();
        for (QAction* action : top->menu()->actions()) {
            shown << "  " + action->text();
            if (action->menu() != nullptr) {
                for (QAction* inner : action->menu()->actions()) {
                    shown << "    " + inner->text();
                }
            }
        }
    }
    const QStringList expected = {
        "игра",
        "  начать новую",
        "  играть с компьютером",
        "  только компьютер",
        "  выход",
        "  сохранить игру...",
        "  открыть игру...",
        "  заземлиться",
        "  сдаться",
        "в сеть!",
        "  подключиться куда-нибудь",
        "  сделаться сервером",
        "  отклучиться отовсюду",
        "настройки",
        "  количество игроков",
        "    один",
        "    два",
        "    три",
        "    четыре",
        "  размер поля",
        "  помечать последнюю точку",
        "  сильный компьютер",
        "  думать 0,3 с",
        "  1 с",
        "  3 с",
        "  поле 36 × 29",
        "  поле 39 × 32",
        "  поле 30 × 30",
        "  поле 25 × 25",
        "  поле 20 × 20",
        "  стандартные правила",
        "  начинать с креста",
        "  внешний компьютер...",
        "  думать во время хода соперника",
        "?",
        "  на сайт!",
        "  правила игры",
        "партия",
        "  отменить ход",
        "  вернуть ход",
        "  в начало",
        "  назад",
        "  вперёд",
        "  в конец",
        "  следующий вариант",
        "  предыдущий вариант",
        "  номера ходов",
        "  список ходов",
        "анализ",
        "  подсказка",
        "  анализировать",
        "  оценить партию",
        "  график партии",
    };
    QCOMPARE(shown, expected);

    // The whole state is compared, so an item that is greyed as well as unchecked would fail too.
    QCOMPARE(w->menu.GetMenuState(ID_STRONG_COMPUTER), int(MF_UNCHECKED));
    QCOMPARE(w->menu.GetMenuState(ID_THINK_300), int(MF_UNCHECKED));
    QCOMPARE(w->menu.GetMenuState(ID_THINK_1000), int(MF_CHECKED));
    QCOMPARE(w->menu.GetMenuState(ID_THINK_3000), int(MF_UNCHECKED));
    QCOMPARE(w->strongComputer.load(), 0);
    QCOMPARE(w->thinkMs.load(), 1000);
    // As the user sees them: a plain item without a box, three radio items
    // in one exclusive group.
    QVERIFY(!item(w, "сильный компьютер")->isCheckable());
    QActionGroup* group = item(w, "1 с")->actionGroup();
    QVERIFY(group != nullptr);
    QCOMPARE(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    for (const char* text : {"думать 0,3 с", "1 с", "3 с"}) {
        // Membership in the same group is what makes the check marks exclude each other; three
        // checkable items alone would not.
        QCOMPARE(item(w, text)->actionGroup(), group);
        QVERIFY(item(w, text)->isCheckable());
        QCOMPARE(item(w, text)->isChecked(), std::string(text) == "1 с");
    }
}

void StrongWindowTest::thinkingTimeIsOneChoiceOfThree() {
    WindowFixture w;
    struct Step {
        const char* text;
        int32_t ms;
    };
    // The last step chooses the item already chosen: it stays chosen.
    const Step steps[] = {{"3 с", 3000}, {"думать 0,3 с", 300}, {"1 с", 1000}, {"1 с", 1000}};
    const std::pair<const char*, UINT> items[] = {
        {"думать 0,3 с", ID_THINK_300}, {"1 с", ID_THINK_1000}, {"3 с", ID_THINK_3000}};
    // After each step the stored time, the menu state and the visible mark must agree. After the
    // first step thinkMs is 3000, ID_THINK_3000 is checked and the other two are not.
    for (const Step& step : steps) {
        trigger(w, step.text);
        QCOMPARE(w->thinkMs.load(), step.ms);
        for (const auto& [text, id] : items) {
            // One side is made a std::string so that the texts are compared; two plain char
            // pointers would compare addresses.
            const bool chosen = std::string(text) == step.text;
            QCOMPARE(w->menu.GetMenuState(id), int(chosen ? MF_CHECKED : MF_UNCHECKED));
            QCOMPARE(item(w, text)->isChecked(), chosen);
        }
    }
    trigger(w, "сильный компьютер");
    QCOMPARE(w->strongComputer.load(), 1);
    QCOMPARE(w->menu.GetMenuState(ID_STRONG_COMPUTER), int(MF_CHECKED));
    QVERIFY(item(w, "сильный компьютер")->isChecked());
    trigger(w, "сильный компьютер");
    QCOMPARE(w->strongComputer.load(), 0);
    QCOMPARE(w->menu.GetMenuState(ID_STRONG_COMPUTER), int(MF_UNCHECKED));
    QVERIFY(!item(w, "сильный компьютер")->isChecked());

    // A radio item that cannot be chosen keeps the group as it was.
    w->menu.EnableMenuItem(ID_THINK_3000, MF_DISABLED);
    // The steps above ended on one second, so a trigger that has no effect must leave 1000 and the
    // mark on that item.
    trigger(w, "3 с");
    QCOMPARE(w->thinkMs.load(), 1000);
    QVERIFY(item(w, "1 с")->isChecked());
    QVERIFY(!item(w, "3 с")->isChecked());
    // The original items are not touched by the new ones.
    QCOMPARE(w->menu.GetMenuState(ID_MARK_LAST), int(MF_CHECKED));
    QCOMPARE(w->menu.GetMenuState(ID_PLAYERS_2), int(MF_CHECKED));
    QCOMPARE(w->menu.GetMenuState(ID_BOARD_SIZE), int(MF_GRAYED));
}

void StrongWindowTest::strongComputerAnswersAHumanDot() {
    WindowFixture w;
    auto fake = useFake(w);
    // Any call to the rule-based player ends the test program at once. The return only gives the
    // lambda the result type the window expects.
    w->computerPlayer = [](Board&) {
        qFatal("the rule-based computer moved");
        return 0;
    };
    w->menu.Choose(ID_THINK_3000);
    humanDotAgainstStrong(w);
    QVERIFY(waitForDots(*w.wnd, 2));
    // The reply thread has to end before its exit code and the fake's fields are read without a
    // lock. The exit code is 1 when the reply placed a dot and 0 when it did not.
    w->replyThread->Join();
    QCOMPARE(w->replyThread->ExitCode(), UINT(1));
    // The fake saw the position after the human dot, blue to move, and the
    // thinking time of the menu.
    QCOMPARE(fake->calls, 1);
    const StrongPosition& seen = fake->positions[0];
    QCOMPARE(seen.toMove, 2);
    QCOMPARE(seen.playerCount, 2);
    QCOMPARE(seen.dots.size(), size_t(1));
    // The position uses the same coordinates as the board, so the human dot at (20, 20) sits at 20
    // * height + 20.
    QCOMPARE(seen.color[static_cast<size_t>(20 * seen.height + 20)], int8_t(1));
    QCOMPARE(fake->limits[0].thinkMs, 3000);
    QCOMPARE(w->board.grid[1][1].color, 2);
    QCOMPARE(w.dotColour(w.picture(), 1, 1), kBlue);
    QCOMPARE(pane(w, 2), std::string("Можно ставить."));

    // A node the board refuses, and no node at all: no dot, and the next
    // human dot is accepted.
    fake->firstOpen = false;
    for (std::optional<StrongMove> answer :
         {std::optional<StrongMove>(StrongMove{20, 20}), std::optional<StrongMove>()}) {
        fake->answer = answer;
        const int32_t before = w->board.dotCount;
        // The column follows the dot count so that each click meets a free node: with 2 dots it is
        // (7, 5), with 3 it is (8, 5). Only the human dot is added each time, hence before + 1.
        w.leftClick(WindowFixture::node(5 + before, 5));
        // No computer dot will appear to wait for, so the end of the thread is the only sign that
        // the reply is over.
        w->replyThread->Join();
        QCOMPARE(w->replyThread->ExitCode(), UINT(0));
        QCOMPARE(w->board.dotCount, before + 1);
    }
    w.picture();
    QCOMPARE(pane(w, 2), std::string("Можно ставить."));
}

void StrongWindowTest::moverPaneFillsOverTheThinkingTime() {
    WindowFixture w;
    auto fake = useFake(w);
    // The hold keeps the think going beyond its 300 ms, which gives the bar time to reach 100 and
    // be examined there.
    fake->hold = FakeStrong::Hold::UntilReleased;
    // A value of -1 means that the pane shows no progress at all, as opposed to an empty bar at 0.
    QCOMPARE(w->statusBar.GetPaneProgress(kMoverPane), -1);
    w->menu.Choose(ID_THINK_300);
    humanDotAgainstStrong(w);
    QVERIFY(fake->waitFor(fake->calls, 1));
    // The bar fills while the think goes on, and stays full past its time.
    QTRY_VERIFY(w->statusBar.GetPaneProgress(kMoverPane) >= 0);
    QTRY_COMPARE_WITH_TIMEOUT(w->statusBar.GetPaneProgress(kMoverPane), 100, 5000);
    const QWidget* bar = w.wnd->qtFrame()->findChild<QWidget*>("paneProgress");
    QVERIFY(bar != nullptr);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->parentWidget()->rect().contains(bar->geometry()));
    // The bar may be up to 8 pixels narrower than its parent and must end near the lower edge.
    // QRect::bottom() is top + height - 1, so in a parent 20 pixels high a flush bar ends at 19
    // and 16 is the least accepted.
    QVERIFY(bar->width() >= bar->parentWidget()->width() - 8);
    QVERIFY(bar->geometry().bottom() >= bar->parentWidget()->height() - 4);
    // On screen: the full bar is the highlight colour from end to end.
    const QPoint middle = bar->geometry().center();
    // Grabs the parent and not the bar, so the pixel is what the user sees, including anything
    // drawn over the bar. Blue must exceed red by more than 60; a neutral grey, where the two are
    // equal, does not pass.
    const auto footIsHighlighted = [&](int x) {
        const QColor shown = bar->parentWidget()->grab().toImage().pixelColor(x, middle.y());
        return shown.blue() > shown.red() + 60;
    };
    QVERIFY(footIsHighlighted(bar->geometry().left() + 4));
    QVERIFY(footIsHighlighted(bar->geometry().right() - 4));
    fake->release();
    w->replyThread->Join();
    // Polled, because the pane may be reset by an event that is handled only after the reply
    // thread has ended.
    QTRY_COMPARE(w->statusBar.GetPaneProgress(kMoverPane), -1);
    QVERIFY(!bar->isVisible());
    QVERIFY(!footIsHighlighted(middle.x()));
}

void StrongWindowTest::windowAnswersWhileTheStrongReplyThinks() {
    WindowFixture w;
    auto fake = useFake(w);
    fake->hold = FakeStrong::Hold::UntilReleased;
    // Two humans first, then the computer answers a third dot.
    w.leftClick(WindowFixture::node(5, 5));
    w.leftClick(WindowFixture::node(6, 6));
    humanDotAgainstStrong(w);
    QVERIFY(fake->waitFor(fake->calls, 1));
    // The board is free: a paint draws it, the node line is written at once.
    QCOMPARE(w.dotColour(w.picture(), 20, 20), QRgb(0xff0000));
    QCOMPARE(pane(w, 2), std::string("Думаю..."));
    w.mouseMove(WindowFixture::node(20, 20));
    QCOMPARE(pane(w, 1), std::string("20:20 st: -1 color: 1 isL: 0 Go: 0"));
    // A click would take the computer's turn: it is refused, and its release
    // starts no second reply.
    w.leftClick(WindowFixture::node(22, 22));
    QCOMPARE(w->board.dotCount, 3);
    QCOMPARE(w->board.grid[22][22].color, 0);
    // A dot taken back meanwhile: the move thought for the old position is
    // dropped, and the computer thinks again.
    w.rightClick(WindowFixture::node(6, 6));
    QCOMPARE(w->board.dotCount, 2);

    // Lets the outdated think return. The second one does not pause, since the fake stays
    // released, and its dot brings the count from 2 to 3.
    fake->release();
    QVERIFY(waitForDots(*w.wnd, 3));
    w->replyThread->Join();
    QCOMPARE(fake->calls, 2);
    // The second think must see the board without the dot at (6, 6).
    QCOMPARE(fake->positions[1].dots.size(), size_t(2));
    QCOMPARE(w->board.grid[1][1].color, 2);
    w.picture();
    QCOMPARE(pane(w, 2), std::string("Можно ставить."));
    // The node refused during the think is accepted now, as colour 1 is to move again.
    w.leftClick(WindowFixture::node(22, 22));
    QCOMPARE(w->board.grid[22][22].color, 1);
}

void StrongWindowTest::strongComputerPlaysAlone() {
    WindowFixture w;
    auto fake = useFake(w);
    fake->hold = FakeStrong::Hold::UntilReleased;
    w->computerPlayer = [](Board&) {
        qFatal("the rule-based computer moved");
        return 0;
    };
    // One colour fills all but four nodes (no captures); three colours play on.
    constexpr int32_t kLeft = 4;
    {
        // The braces end this hold before the menu commands start a worker that needs the board.
        std::lock_guard<std::mutex> hold(w->boardLock);
        w->board.playerCount = 1;
        // 36 * 29 is 1044 nodes, so 1040 calls leave the last four free.
        for (int32_t i = 0; i < 36 * 29 - kLeft; ++i) {
            firstFreeNode(w->board);
        }
    }
    const int32_t filled = w->board.dotCount;
    w->menu.Choose(ID_PLAYERS_3);
    w->menu.Choose(ID_STRONG_COMPUTER);
    w->menu.Choose(ID_THINK_300);
    w->menu.Choose(ID_COMPUTER_ONLY);
    QVERIFY(fake->waitFor(fake->calls, 1));
    w.picture();
    QCOMPARE(pane(w, 2), std::string("Думаю..."));
    fake->release();
    // When no node is left, the mode ends as with the rule-based computer.
    w->computerOnlyThread->Join();
    QCOMPARE(w->board.computerOnly.load(), 0);
    QCOMPARE(w->menu.GetMenuState(ID_COMPUTER_ONLY), int(MF_UNCHECKED));
    QCOMPARE(w->board.dotCount, filled + kLeft);
    std::lock_guard<std::mutex> guard(fake->lock);
    // Four thinks place a dot and the fifth finds no open node, which ends the mode.
    QCOMPARE(fake->calls, kLeft + 1);
    for (int32_t i = 0; i < kLeft; ++i) {
        // The colour to move follows from the number of dots. With 1040 dots it is 1040 % 3 + 1 =
        // 3, and the next moves belong to 1, 2 and 3.
        QCOMPARE(fake->positions[i].toMove, (filled + i) % 3 + 1);
        QCOMPARE(fake->positions[i].dots.size(), size_t(filled + i));
        QCOMPARE(fake->limits[i].thinkMs, 300);
    }
}

// Runs each way of ending a think in a fresh window. The held think returns only when the window
// raises its stop flag, so a command that failed to do so would leave the think waiting.
void StrongWindowTest::thinkStopsWhenItsGameOrModeGoes() {
    enum class Stop { NewGame, PlayWithComputerOff, StrongOff, ComputerOnlyOn, Close };
    for (Stop how : {Stop::NewGame, Stop::PlayWithComputerOff, Stop::StrongOff,
                     Stop::ComputerOnlyOn, Stop::Close}) {
        WindowFixture w;
        auto fake = useFake(w);
        fake->hold = FakeStrong::Hold::UntilStopped;
        fake->firstOpen = false;
        // Differs from (1, 1), the first free node that the rule-based stand-by picks, so the
        // board shows which player's move was used.
        fake->answer = StrongMove{30, 20};
        w->computerPlayer = firstFreeNode;
        humanDotAgainstStrong(w);
        QVERIFY(fake->waitFor(fake->calls, 1));
        switch (how) {
        case Stop::NewGame:
            w->menu.Choose(ID_NEW_GAME);
            // Checked straight after the command with no waiting: the command itself must not
            // return before the think has.
            QCOMPARE(fake->returnedNow(), 1);
            QCOMPARE(w->strongReplyRunning.load(), 0);
            // The stopped think still returns (30, 20), and that move must not land in the new
            // game.
            QCOMPARE(w->board.dotCount, 0);
            // The next game is answered as usual.
            fake->hold = FakeStrong::Hold::No;
            w.leftClick(WindowFixture::node(20, 20));
            QVERIFY(waitForDots(*w.wnd, 2));
            w->replyThread->Join();
            QCOMPARE(w->board.grid[30][20].color, 2);
            break;
        case Stop::PlayWithComputerOff:
            w->menu.Choose(ID_PLAY_WITH_COMPUTER);
            QCOMPARE(fake->returnedNow(), 1);
            QCOMPARE(w->strongReplyRunning.load(), 0);
            QCOMPARE(w->board.dotCount, 1);
            break;
        case Stop::StrongOff:
            // The rule-based computer answers the dot instead.
            w->menu.Choose(ID_STRONG_COMPUTER);
            QVERIFY(waitForDots(*w.wnd, 2));
            w->replyThread->Join();
            QCOMPARE(fake->returnedNow(), 1);
            QCOMPARE(w->board.grid[1][1].color, 2);
            QCOMPARE(w->board.grid[30][20].color, 0);
            break;
        case Stop::ComputerOnlyOn:
            // Computer-only play takes the move over: one think at a time.
            w->menu.Choose(ID_COMPUTER_ONLY);
            QCOMPARE(fake->returnedNow(), 1);
            // This second think belongs to the computer-only worker. Choosing the mode again stops
            // it, and neither stopped think may add a dot to the human one.
            QVERIFY(fake->waitFor(fake->calls, 2));
            w->menu.Choose(ID_COMPUTER_ONLY);
            QCOMPARE(fake->returnedNow(), 2);
            QCOMPARE(w->board.dotCount, 1);
            break;
        case Stop::Close:
            w.close();
            QCOMPARE(fake->returnedNow(), 1);
            // The window is closed, so the checks after the switch, which paint it and read its
            // pane, are skipped.
            continue;
        }
        // A new game and computer-only play each lead to one more think; the other cases end with
        // the first.
        QCOMPARE(fake->calls, how == Stop::NewGame || how == Stop::ComputerOnlyOn ? 2 : 1);
        w.picture();
        QCOMPARE(pane(w, 2), std::string("Можно ставить."));
    }
}

void StrongWindowTest::computerOnlyThinkStopsWithTheMode() {
    WindowFixture w;
    auto fake = useFake(w);
    fake->hold = FakeStrong::Hold::UntilStopped;
    w->menu.Choose(ID_STRONG_COMPUTER);
    // Play with the computer is off, so this dot gets no reply. It makes the first position differ
    // from the empty one after the new game.
    w.leftClick(WindowFixture::node(20, 20));
    w->menu.Choose(ID_COMPUTER_ONLY);
    QVERIFY(fake->waitFor(fake->calls, 1));
    // A new game drops the think; the worker thinks again over the new game.
    w->menu.Choose(ID_NEW_GAME);
    QVERIFY(fake->waitFor(fake->calls, 2));
    // The second think has begun and is held, so exactly one has returned: the one the new game
    // dropped.
    QCOMPARE(fake->returnedNow(), 1);
    QCOMPARE(w->board.computerOnly.load(), 1);
    {
        // A think is running in the worker, so the recorded positions are read under the lock.
        std::lock_guard<std::mutex> guard(fake->lock);
        QCOMPARE(fake->positions[1].dots.size(), size_t(0));
    }
    // Switching the mode off stops the think and ends the worker at once.
    w->menu.Choose(ID_COMPUTER_ONLY);
    QCOMPARE(fake->returnedNow(), 2);
    QCOMPARE(w->board.dotCount, 0);
    QCOMPARE(w->menu.GetMenuState(ID_COMPUTER_ONLY), int(MF_UNCHECKED));
    QCOMPARE(w->menu.GetMenuState(ID_PLAY_WITH_COMPUTER), int(MF_UNCHECKED));
    w.picture();
    QCOMPARE(pane(w, 2), std::string("Можно ставить."));

    // Strong off in the middle of a think: computer-only play goes on with
    // the rule-based computer.
    w->computerPlayer = firstFreeNode;
    w->menu.Choose(ID_COMPUTER_ONLY);
    QVERIFY(fake->waitFor(fake->calls, 3));
    w->menu.Choose(ID_STRONG_COMPUTER);
    // The same worker goes on with dots from the first free node, starting with colour 1 at (1,
    // 1), and the strong player gets no fourth call.
    QVERIFY(waitForDots(*w.wnd, 3));
    QCOMPARE(fake->calls, 3);
    QCOMPARE(w->board.grid[1][1].color, 1);
    w->menu.Choose(ID_COMPUTER_ONLY);
    // Computer-only play would go on by itself, so it is switched off and the worker awaited
    // before the window goes.
    w->computerOnlyThread->Join();
}

void StrongWindowTest::realStrongComputerAnswersWithLegalDots() {
    WindowFixture w;
    // One thread, a cap on playouts and a fixed seed keep the three replies short and bounded.
    w->strongLimits.threads = 1;
    w->strongLimits.maxPlayouts = 300;
    w->strongLimits.seed = 7;
    w->menu.Choose(ID_THINK_300);
    w->menu.Choose(ID_PLAY_WITH_COMPUTER);
    w->menu.Choose(ID_STRONG_COMPUTER);
    // The human plays the first of these nodes that the computer left free.
    const QPoint humanDots[] = {QPoint(18, 15), QPoint(19, 16), QPoint(18, 17), QPoint(17, 16),
                                QPoint(19, 14), QPoint(17, 18), QPoint(10, 10)};
    // The lock is released on return, before the caller clicks. Even at the fourth click the board
    // holds only 3 human and 3 computer dots, so at least one of the seven nodes is still free and
    // the empty point is not reached.
    auto nextHumanDot = [&] {
        std::lock_guard<std::mutex> hold(w->boardLock);
        for (QPoint at : humanDots) {
            if (w->board.grid[at.x()][at.y()].color == 0) {
                return WindowFixture::node(at.x(), at.y());
            }
        }
        return QPoint();
    };
    for (int i = 0; i < 3; ++i) {
        // Taken before the human dot, because afterwards the reply's own node would no longer be
        // free. The grid is read from 1 to 36 and from 1 to 29.
        std::vector<Cell> free;
        {
            std::lock_guard<std::mutex> hold(w->boardLock);
            for (int32_t x = 1; x <= 36; ++x) {
                for (int32_t y = 1; y <= 29; ++y) {
                    if (w->board.grid[x][y].color == 0 && w->board.grid[x][y].st == 0) {
                        free.push_back(w->board.grid[x][y]);
                    }
                }
            }
        }
        w.leftClick(nextHumanDot());
        // Each round adds two dots, so the counts awaited are 2, 4 and 6, and the replies are
        // dots[1], dots[3] and dots[5].
        QVERIFY(waitForDots(*w.wnd, 2 * i + 2));
        w->replyThread->Join();
        QCOMPARE(w->replyThread->ExitCode(), UINT(1));
        std::lock_guard<std::mutex> hold(w->boardLock);
        const Cell reply = w->board.dots[static_cast<size_t>(2 * i + 1)];
        QCOMPARE(reply.color, 2);
        QVERIFY(std::any_of(free.begin(), free.end(), [&](const Cell& node) {
            return node.x == reply.x && node.y == reply.y;
        }));
    }
    // Closing in the middle of a long think, on every core, ends it.
    w->strongLimits.maxPlayouts = 0;
    w->strongLimits.threads = 0;
    w->menu.Choose(ID_THINK_3000);
    // A promise cannot be copied, so it is shared to let the lambda be stored as a copyable
    // function.
    auto entered = std::make_shared<std::promise<void>>();
    std::future<void> thinking = entered->get_future();
    // The capture copies the current player before the assignment replaces it, so the wrapper
    // calls the real one and not itself. A second set_value would throw, so this wrapper serves a
    // single think.
    w->strongPlayer = [real = w->strongPlayer, entered](const StrongPosition& position,
                                                        const StrongLimits& limits,
                                                        const std::atomic<bool>& stop) {
        entered->set_value();
        return real(position, limits, stop);
    };
    w.leftClick(nextHumanDot());
    // Without this wait the window might close before the think has started, and the stop in
    // mid-think would not be tested.
    QCOMPARE(thinking.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    w.close();
}

// Supplies main() with a QApplication. The moc file is included below it because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(StrongWindowTest)
#include "strong_window_test.moc"
