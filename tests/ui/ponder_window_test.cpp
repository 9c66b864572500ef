#include "window_fixture.h"

#include "net/net_menu.h"
#include "ui/analysis_resources.h"
#include "ui/analysis_state.h"
#include "ui/ponder_state.h"
#include "ui/record_resources.h"
#include "ui/resources.h"
#include "ui/strong_engine.h"

#include <QTest>

#include <chrono>
#include <mutex>

namespace {

// Against the strong computer, the player to move, with the item on.
void playStrongWithPonder(WindowFixture& w) {
    w->menu.Choose(ID_THINK_300);
    w->menu.Choose(ID_PLAY_WITH_COMPUTER);
    w->menu.Choose(ID_STRONG_COMPUTER);
    w->menu.Choose(ID_PONDER);
}

// Paints until the ponder thinks over the position on the board and has made
// at least `playouts`; what it has found. False after 60 s.
bool pondered(WindowFixture& w, int64_t playouts, Analysis& found) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    PonderState& state = *w->ponder;
    while (std::chrono::steady_clock::now() < end) {
        w.picture();
        std::unique_lock<std::mutex> hold(state.lock);
        if (state.asked && state.thinking && state.latest.playouts >= playouts &&
            !state.latest.candidates.empty()) {
            found = state.latest;
            return true;
        }
        state.changed.wait_for(hold, std::chrono::milliseconds(50));
    }
    return false;
}

// Paints until no position is asked for and the worker has stopped thinking.
bool ponderIdle(WindowFixture& w) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    PonderState& state = *w->ponder;
    while (std::chrono::steady_clock::now() < end) {
        w.picture();
        std::unique_lock<std::mutex> hold(state.lock);
        if (!state.asked && !state.thinking) {
            return true;
        }
        state.changed.wait_for(hold, std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

class PonderWindowTest : public QObject {
    Q_OBJECT

private slots:
    void itemIsUncheckedAtStartAndTogglesTheWorker();
    void replyGoesOnWithThePonderedTree_data();
    void replyGoesOnWithThePonderedTree();
    void ponderFollowsThePositionAndTheSettings_data();
    void ponderFollowsThePositionAndTheSettings();
    void noPonderWhereTheWindowThinksOtherwise_data();
    void noPonderWhereTheWindowThinksOtherwise();
    void aHintWhilePonderingIsAnsweredInItsTime();
    void closingWhilePonderingStopsAndJoins();
};

void PonderWindowTest::itemIsUncheckedAtStartAndTogglesTheWorker() {
    WindowFixture w;
    QCOMPARE(w->menu.GetMenuState(ID_PONDER), int(MF_UNCHECKED));
    QVERIFY(!w->ponder->thread);
    w->menu.Choose(ID_PONDER);
    QCOMPARE(w->menu.GetMenuState(ID_PONDER), int(MF_CHECKED));
    QVERIFY(w->ponder->thread);
    // Two players at one mouse: nobody to think for.
    w.picture();
    {
        std::lock_guard<std::mutex> hold(w->ponder->lock);
        QVERIFY(!w->ponder->asked);
    }
    w->menu.Choose(ID_PONDER);
    QCOMPARE(w->menu.GetMenuState(ID_PONDER), int(MF_UNCHECKED));
    QVERIFY(!w->ponder->thread);
}

void PonderWindowTest::replyGoesOnWithThePonderedTree_data() {
    QTest::addColumn<bool>("ponder");
    QTest::newRow("pondering") << true;
    QTest::newRow("not pondering") << false;
}

// The player's first dot, on the ponder's best move: the reply's search
// starts with every playout the ponder made through it. Without the ponder
// the first reply has no tree before it.
void PonderWindowTest::replyGoesOnWithThePonderedTree() {
    QFETCH(bool, ponder);
    WindowFixture w;
    w->strongLimits.threads = 1;
    w->menu.Choose(ID_THINK_300);
    w->menu.Choose(ID_PLAY_WITH_COMPUTER);
    w->menu.Choose(ID_STRONG_COMPUTER);
    QPoint dot = WindowFixture::node(18, 15);
    int32_t readVisits = 0;
    if (ponder) {
        w->menu.Choose(ID_PONDER);
        Analysis found;
        QVERIFY(pondered(w, 2000, found));
        const Analysis::Candidate best = found.candidates.front();
        dot = WindowFixture::node(best.x, best.y);
        readVisits = best.visits;
        QVERIFY(readVisits > 0);
    }
    w.leftClick(dot);
    QVERIFY(waitForDots(*w.wnd, 2));
    w->replyThread->Join();
    QCOMPARE(w->replyThread->ExitCode(), UINT(1));
    if (ponder) {
        qInfo("the reply kept %d playouts; the ponder's best had %d when the dot came",
              w->strongEngine->keptByLastMove(), readVisits);
        QVERIFY2(w->strongEngine->keptByLastMove() >= readVisits,
                 std::to_string(w->strongEngine->keptByLastMove()).c_str());
        // The player's turn again: the ponder is on the position after the reply.
        Analysis after;
        QVERIFY(pondered(w, 1, after));
        std::lock_guard<std::mutex> hold(w->ponder->lock);
        QCOMPARE(w->ponder->asked->dots.size(), size_t{2});
    } else {
        QCOMPARE(w->strongEngine->keptByLastMove(), 0);
    }
}

void PonderWindowTest::ponderFollowsThePositionAndTheSettings_data() {
    QTest::addColumn<UINT>("command");
    // The dots of the position it then thinks over; -1 for none.
    QTest::addColumn<int>("dots");
    QTest::newRow("a move back") << ID_RECORD_BACK << 1;
    QTest::newRow("a new game") << ID_NEW_GAME << 0;
    QTest::newRow("the strong computer off") << ID_STRONG_COMPUTER << -1;
    QTest::newRow("play against the computer off") << ID_PLAY_WITH_COMPUTER << -1;
}

// After the player's dot and the reply, the ponder thinks over the two dots;
// a command moves it to the new position or ends it.
void PonderWindowTest::ponderFollowsThePositionAndTheSettings() {
    QFETCH(UINT, command);
    QFETCH(int, dots);
    WindowFixture w;
    w->strongLimits.threads = 1;
    playStrongWithPonder(w);
    w.leftClick(WindowFixture::node(18, 15));
    QVERIFY(waitForDots(*w.wnd, 2));
    w->replyThread->Join();
    Analysis found;
    QVERIFY(pondered(w, 1, found));
    w->menu.Choose(command);
    if (dots < 0) {
        QVERIFY(ponderIdle(w));
        return;
    }
    // The old position was taken back at once, before any paint.
    {
        std::lock_guard<std::mutex> hold(w->ponder->lock);
        QVERIFY(w->ponder->asked);
        QCOMPARE(w->ponder->asked->dots.size(), size_t(dots));
    }
    QVERIFY(pondered(w, 1, found));
    std::lock_guard<std::mutex> hold(w->ponder->lock);
    QCOMPARE(w->ponder->asked->dots.size(), size_t(dots));
}

void PonderWindowTest::noPonderWhereTheWindowThinksOtherwise_data() {
    QTest::addColumn<bool>("network");
    QTest::newRow("a network game") << true;
    QTest::newRow("analysis mode") << false;
}

// The ponder stops when a network game starts or analysis mode goes on, and
// thinks again once it is over.
void PonderWindowTest::noPonderWhereTheWindowThinksOtherwise() {
    QFETCH(bool, network);
    WindowFixture w;
    w->strongLimits.threads = 1;
    playStrongWithPonder(w);
    Analysis found;
    QVERIFY(pondered(w, 1, found));
    if (network) {
        showNetworkMenu(w->menu, NetRole::Client);
        w->menu.CheckMenuItem(ID_CONNECT, MF_CHECKED);
    } else {
        w->menu.Choose(ID_ANALYZE);
    }
    QVERIFY(ponderIdle(w));
    // Nor does the player's next turn.
    w.leftClick(WindowFixture::node(5, 5));
    QVERIFY(waitForDots(*w.wnd, 2));
    w->replyThread->Join();
    QVERIFY(ponderIdle(w));
    if (network) {
        showIdleNetworkMenu(w->menu);
    } else {
        w->menu.Choose(ID_ANALYZE);
    }
    QVERIFY(pondered(w, 1, found));
}

// The hint's think needs the strong computer the ponder holds: asking for
// it ends the ponder at once.
void PonderWindowTest::aHintWhilePonderingIsAnsweredInItsTime() {
    WindowFixture w;
    w->strongLimits.threads = 1;
    playStrongWithPonder(w);
    Analysis found;
    QVERIFY(pondered(w, 1, found));
    w->menu.Choose(ID_HINT);
    QVERIFY(w->analysis->hintThread);
    w->analysis->hintThread->Join();
    QCOMPARE(w->analysis->hintThread->ExitCode(), UINT(1));
    std::lock_guard<std::mutex> hold(w->analysis->lock);
    QVERIFY(w->analysis->hint);
}

void PonderWindowTest::closingWhilePonderingStopsAndJoins() {
    WindowFixture w;
    // Every core but one, as the player has it.
    playStrongWithPonder(w);
    Analysis found;
    QVERIFY(pondered(w, 1, found));
    w.close();
}

QTEST_MAIN(PonderWindowTest)
#include "ponder_window_test.moc"
