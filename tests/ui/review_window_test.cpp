#include "support/scratch_folder.h"
#include "window_fixture.h"

#include "board/placement.h"
#include "board/rules.h"
#include "net/net_menu.h"
#include "platform/file_dialog.h"
#include "sgf/saved_game.h"
#include "ui/analysis_resources.h"
#include "ui/record_resources.h"
#include "ui/resources.h"
#include "ui/review_state.h"

#include <QListWidget>
#include <QTest>

#include <fstream>

namespace {

// Red and blue at one mouse, side by side.
void playDots(WindowFixture& w, int count) {
    for (int i = 0; i < count; ++i) {
        w.leftClick(WindowFixture::node(5 + i / 2, 5 + i % 2));
    }
}

int32_t depth(WindowFixture& w) {
    std::lock_guard<std::mutex> hold(w->boardLock);
    return w->record.depth();
}

// The review's end, as its timer finds it once the worker is done.
void finishReview(WindowFixture& w) {
    QVERIFY(w->review->thread);
    w->review->thread->Join();
    w->SendMessage({WM_TIMER, kReviewTimer, 0, {}});
    QVERIFY(!w->review->thread);
    QVERIFY(!w->review->progress.IsShown());
}

QWidget* chartWidget(WindowFixture& w) {
    return w->qtFrame()->findChild<QWidget*>("chart");
}

// The chart as the next paint leaves it.
QImage chartPicture(WindowFixture& w) {
    w.picture();
    return chartWidget(w)->grab().toImage();
}

void clickChart(WindowFixture& w, int point) {
    QWidget* chart = chartWidget(w);
    QTest::mouseClick(chart, Qt::LeftButton, {},
                      QPoint(w->review->chart.PointX(point), chart->height() / 2));
}

// The mark of the current move runs across the chart's top edge, above the lines.
bool markedAt(WindowFixture& w, const QImage& chart, int point) {
    return qGray(chart.pixel(w->review->chart.PointX(point), 1)) < 100;
}

std::vector<std::optional<PositionValue>> lineValues(WindowFixture& w) {
    std::lock_guard<std::mutex> hold(w->boardLock);
    std::vector<std::optional<PositionValue>> values{w->record.valueOf(GameRecord::kStart)};
    for (const int32_t node : w->record.line()) {
        values.push_back(w->record.valueOf(node));
    }
    return values;
}

} // namespace

class ReviewWindowTest : public QObject {
    Q_OBJECT

private slots:
    void reviewShowsTheGraphWhoseClickGoesToTheMove();
    void cancelLeavesTheGameAsItWas();
    void closingWhileReviewingStopsTheWorker();
    void itemIsGrayedInANetworkGameAndAlone();
    void savedValuesOpenWithTheirGraphAndMistakes();
};

void ReviewWindowTest::reviewShowsTheGraphWhoseClickGoesToTheMove() {
    ScratchFolder folder;
    const std::string file = folder.path("reviewed.sgf");
    WindowFixture w;
    w->strongLimits.threads = 1;
    w->strongLimits.maxPlayouts = 200;
    playDots(w, 6);
    w.picture();
    QCOMPARE(w->menu.GetMenuState(ID_REVIEW_GRAPH), int(MF_GRAYED));
    // "думать" as at start: 0.3 s a position, not the reply's second.
    QCOMPARE(w->reviewThinkMs(), 300);
    w->menu.Choose(ID_REVIEW_GAME);
    QVERIFY(w->review->progress.IsShown());
    QCOMPARE(w->review->limits.thinkMs, 300);
    QCOMPARE(w->review->positions.size(), size_t{7});
    // The board is free while the worker thinks.
    {
        std::lock_guard<std::mutex> hold(w->boardLock);
        QCOMPARE(w->board.dotCount, 6);
    }
    finishReview(w);
    QVERIFY(w->review->chart.IsShown());
    w.picture();
    QCOMPARE(w->menu.GetMenuState(ID_REVIEW_GRAPH), int(MF_CHECKED));
    const std::vector<std::optional<PositionValue>> values = lineValues(w);
    QCOMPARE(values.size(), size_t{7});
    for (size_t i = 0; i < values.size(); ++i) {
        QVERIFY(values[i]);
        QCOMPARE(values[i]->toMove, static_cast<int32_t>(i % 2) + 1);
    }

    // The end of the line is marked; a click goes to the move clicked, and
    // the mark follows it and a move forward.
    QVERIFY(markedAt(w, chartPicture(w), 6));
    clickChart(w, 2);
    QCOMPARE(depth(w), 2);
    QCOMPARE(w->board.dotCount, 2);
    QImage chart = chartPicture(w);
    QVERIFY(markedAt(w, chart, 2));
    QVERIFY(!markedAt(w, chart, 6));
    w->menu.Choose(ID_RECORD_FORWARD);
    chart = chartPicture(w);
    QVERIFY(markedAt(w, chart, 3));
    QVERIFY(!markedAt(w, chart, 2));

    // Saved, a new game hides the graph, and opening the file shows it again.
    FileDialogScript dialogs({file});
    w->menu.Choose(ID_SAVE_GAME);
    w->menu.Choose(ID_NEW_GAME);
    QVERIFY(!w->review->chart.IsShown());
    QCOMPARE(w->menu.GetMenuState(ID_REVIEW_GRAPH), int(MF_UNCHECKED));
    dialogs.answer(file);
    w->menu.Choose(ID_OPEN_GAME);
    QVERIFY(w->review->chart.IsShown());
    QCOMPARE(depth(w), 3);
    QVERIFY(markedAt(w, chartPicture(w), 3));
    const std::vector<std::optional<PositionValue>> reopened = lineValues(w);
    QCOMPARE(reopened.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        QVERIFY(reopened[i]);
        QCOMPARE(reopened[i]->toMove, values[i]->toMove);
        QVERIFY(std::abs(reopened[i]->value - values[i]->value) < 0.001f);
        QCOMPARE(reopened[i]->bestX, values[i]->bestX);
    }
    // The item hides and shows the dock.
    w->menu.Choose(ID_REVIEW_GRAPH);
    QVERIFY(!w->review->chart.IsShown());
    w->menu.Choose(ID_REVIEW_GRAPH);
    QVERIFY(w->review->chart.IsShown());
}

void ReviewWindowTest::cancelLeavesTheGameAsItWas() {
    WindowFixture w;
    w->strongLimits.threads = 1;
    playDots(w, 6);
    // A time chosen in "настройки" is the review's too.
    w->menu.Choose(ID_THINK_1000);
    QCOMPARE(w->reviewThinkMs(), 1000);
    w->menu.Choose(ID_REVIEW_GAME);
    QCOMPARE(w->review->limits.thinkMs, 1000);
    w.picture();
    QCOMPARE(w->menu.GetMenuState(ID_REVIEW_GAME), int(MF_GRAYED));
    w->review->progress.Cancel();
    QVERIFY(!w->review->progress.IsShown());
    QVERIFY(w->review->stop);
    finishReview(w);
    QVERIFY(!w->review->chart.IsShown());
    for (const std::optional<PositionValue>& value : lineValues(w)) {
        QVERIFY(!value);
    }
    w.picture();
    QCOMPARE(w->menu.GetMenuState(ID_REVIEW_GAME), int(MF_ENABLED));
}

void ReviewWindowTest::closingWhileReviewingStopsTheWorker() {
    WindowFixture w;
    w->strongLimits.threads = 1;
    playDots(w, 6);
    w->menu.Choose(ID_THINK_3000);
    w->menu.Choose(ID_REVIEW_GAME);
    QVERIFY(w->review->thread);
    // Seven positions at 3 s: only the stop ends the worker before the close returns.
    w.close();
}

void ReviewWindowTest::itemIsGrayedInANetworkGameAndAlone() {
    WindowFixture w;
    playDots(w, 2);
    showNetworkMenu(w->menu, NetRole::Client);
    w->menu.CheckMenuItem(ID_CONNECT, MF_CHECKED);
    w.picture();
    QCOMPARE(w->menu.GetMenuState(ID_REVIEW_GAME), int(MF_GRAYED));
    w->SendMessage({WM_COMMAND, ID_REVIEW_GAME, 0, {}});
    QVERIFY(!w->review->thread);
    showIdleNetworkMenu(w->menu);
    w.picture();
    QCOMPARE(w->menu.GetMenuState(ID_REVIEW_GAME), int(MF_ENABLED));
    // Nor alone on the board.
    w->menu.Choose(ID_PLAYERS_1);
    w.picture();
    QCOMPARE(w->menu.GetMenuState(ID_REVIEW_GAME), int(MF_GRAYED));
    w->SendMessage({WM_COMMAND, ID_REVIEW_GAME, 0, {}});
    QVERIFY(!w->review->thread);
}

void ReviewWindowTest::savedValuesOpenWithTheirGraphAndMistakes() {
    // Red's first dot on (3, 3) lets its chance fall from 50 % to 10 %, where
    // it stays; the computer would have played (10, 10).
    Board board;
    initBoard(board);
    GameRecord record;
    record.start(board);
    const int32_t moves[][2] = {{3, 3}, {4, 3}, {5, 3}, {6, 3}};
    record.setValue(GameRecord::kStart, PositionValue{2, 1, 0.5f, 0.f, 10, 10});
    for (const auto& [x, y] : moves) {
        const int32_t colour = colorToMove(board);
        QVERIFY(placeDot(board, x, y, colour));
        settleCaptures(board);
        record.commit(board, {MoveKind::Dot, x, y, colour});
        const int32_t next = colorToMove(board);
        record.setValue(record.current(),
                        PositionValue{2, next, next == 2 ? 0.9f : 0.1f, 4.f, 12, 12});
    }
    ScratchFolder folder;
    const std::string file = folder.path("fixed.sgf");
    std::ofstream(file, std::ios::binary) << sgf::writeGame(board, &record);
    releaseBoard(board);

    WindowFixture w;
    FileDialogScript dialogs({file});
    w->menu.Choose(ID_OPEN_GAME);
    QVERIFY(w->review->chart.IsShown());
    w.picture();
    auto* entries = w->qtFrame()->findChild<QListWidget*>("chartEntries");
    QVERIFY(entries != nullptr);
    QCOMPARE(entries->count(), 1);
    QCOMPARE(entries->item(0)->text(), QString("ход 1: −40 %, лучше j20"));
    QVERIFY(markedAt(w, chartPicture(w), 4));
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {},
                      entries->visualItemRect(entries->item(0)).center());
    QCOMPARE(depth(w), 1);
    QVERIFY(markedAt(w, chartPicture(w), 1));
}

QTEST_MAIN(ReviewWindowTest)
#include "review_window_test.moc"
