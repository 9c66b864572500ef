#include "window_fixture.h"

#include "ui/resources.h"

#include <QTest>

namespace {

constexpr QRgb kRed = 0xff0000;
constexpr QRgb kBlue = 0x3300ff;
constexpr QRgb kGreen = 0x00c800;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kCapturedBlue = 0x3300c8;
constexpr QRgb kGrid = 0x323232;
constexpr QRgb kWhite = 0xffffff;

QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xffffff;
}

// Red closes a diamond round a blue dot at (5, 5), blue plays elsewhere; then
// four players put a dot each on row 10, green last. Clicks land a third of a
// cell off their node.
void playPosition(WindowFixture& w, int cell) {
    const auto click = [&](int x, int y) {
        w.leftClick(QPoint(x * cell + cell / 3, y * cell - cell / 3));
    };
    const QPoint twoPlayers[] = {{5, 4}, {5, 5}, {4, 5}, {10, 10}, {6, 5}, {12, 12}, {5, 6}};
    for (QPoint node : twoPlayers) {
        click(node.x(), node.y());
    }
    w->menu.Choose(ID_PLAYERS_4);
    for (int x = 20; x < 24; ++x) {
        click(x, 10);
    }
}

// The pixels within half a cell of node (x, y) that are mostly a blue dot's
// colour; smoothed edges count when they are more blue than white or grid.
int blueDotArea(const QImage& image, int cell, int x, int y) {
    int area = 0;
    for (int dy = -cell / 2; dy <= cell / 2; ++dy) {
        for (int dx = -cell / 2; dx <= cell / 2; ++dx) {
            const QRgb pixel = at(image, x * cell + dx, y * cell + dy);
            area += qBlue(pixel) > 128 && qGreen(pixel) < 128 ? 1 : 0;
        }
    }
    return area;
}

} // namespace

class ScaledBoardTest : public QObject {
    Q_OBJECT

private slots:
    void startSizeDrawsTheOriginalPicture();
    void everyScalePutsNodesDotsAndClicksInPlace();
    void capturedDotsAreHollowOnceScaled();
    void nodeLineFollowsTheScale();
};

void ScaledBoardTest::startSizeDrawsTheOriginalPicture() {
    WindowFixture w;
    playPosition(w, 15);
    // Drawn by the window before the board could scale, at 570 x 465.
    const QImage original = QImage(ORVANE_START_SIZE_PICTURE).convertToFormat(QImage::Format_RGB32);
    const QImage now = w.picture().copy(0, 0, 570, 465).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(now, original);
}

void ScaledBoardTest::everyScalePutsNodesDotsAndClicksInPlace() {
    struct Case {
        QSize client;
        int cell;
    };
    // Whole multiples of the board, a size between steps, and a smaller one.
    const Case cases[] = {
        {{1140, 930}, 30}, {{1710, 1395}, 45}, {{1000, 700}, 20}, {{400, 320}, 10}};
    WindowFixture original;
    playPosition(original, 15);
    const QImage start = original.picture();
    const int startArea = blueDotArea(start, 15, 10, 10);
    QVERIFY(startArea > 0);
    for (const Case& c : cases) {
        WindowFixture w;
        w.resizeClient(c.client.width(), c.client.height());
        playPosition(w, c.cell);
        const Board& board = w->board;
        QCOMPARE(board.dotCount, 11);
        QCOMPARE(board.grid[5][5].color, -2);
        QCOMPARE(board.grid[23][10].color, 3);
        // The last-dot marker sits on the green dot's node (smoothed: nearly white).
        const QRgb marker = at(w.picture(), 23 * c.cell, 10 * c.cell);
        QVERIFY(qRed(marker) > 0xe0 && qGreen(marker) > 0xe0 && qBlue(marker) > 0xe0);
        w->menu.Choose(ID_MARK_LAST);
        const QImage image = w.picture();
        const int r = c.cell / 5;
        const struct {
            int x, y;
            QRgb colour;
        } dots[] = {{5, 4, kRed},   {10, 10, kBlue}, {20, 10, kBlack},
                    {21, 10, kRed}, {22, 10, kBlue}, {23, 10, kGreen}};
        for (const auto& dot : dots) {
            QCOMPARE(at(image, dot.x * c.cell - r / 3, dot.y * c.cell + r / 3), dot.colour);
        }
        // Grid lines run through the nodes; cells are white inside.
        QCOMPARE(at(image, 30 * c.cell + c.cell / 2, 20 * c.cell), kGrid);
        QCOMPARE(at(image, 30 * c.cell, 20 * c.cell + c.cell / 2), kGrid);
        QCOMPARE(at(image, 30 * c.cell + c.cell / 2, 20 * c.cell + c.cell / 2), kWhite);
        // Zoomed in, a dot's area grows with the square of the cell, within a
        // tenth; below the start size whole pixels round it down further.
        const double expected = startArea * (c.cell / 15.0) * (c.cell / 15.0);
        const int area = blueDotArea(image, c.cell, 10, 10);
        QVERIFY2(area > (c.cell > 15 ? 0.9 : 0.6) * expected && area < 1.1 * expected,
                 qPrintable(
                     QString("cell %1: area %2, expected %3").arg(c.cell).arg(area).arg(expected)));
        // A right click on the scaled node takes its dot back.
        w.rightClick(QPoint(12 * c.cell - c.cell / 3, 12 * c.cell + c.cell / 3));
        QCOMPARE(w->board.grid[12][12].color, 0);
    }
}

void ScaledBoardTest::capturedDotsAreHollowOnceScaled() {
    WindowFixture w;
    w.resizeClient(1140, 930);
    playPosition(w, 30);
    const QImage image = w.picture();
    // A ring of the captured colour round a white middle; a live dot is solid.
    QCOMPARE(at(image, 5 * 30, 5 * 30 + 1), kWhite);
    QCOMPARE(at(image, 5 * 30 + 6, 5 * 30 + 1), kCapturedBlue);
    QCOMPARE(at(image, 10 * 30, 10 * 30 + 1), kBlue);
}

void ScaledBoardTest::nodeLineFollowsTheScale() {
    WindowFixture w;
    w.resizeClient(1710, 1395);
    w.mouseMove(QPoint(3 * 45 + 20, 4 * 45 - 20));
    QCOMPARE(w->statusBar.GetPaneText(kNodeLinePane),
             std::string("3:4 st: 0 color: 0 isL: 0 Go: 0"));
    // Past the last column: the node numbers go on at the same scale.
    w.mouseMove(QPoint(1700, 1390));
    QCOMPARE(w->statusBar.GetPaneText(kNodeLinePane).substr(0, 6), std::string("38:31 "));
}

QTEST_MAIN(ScaledBoardTest)
#include "scaled_board_test.moc"
