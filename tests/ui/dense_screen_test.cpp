#include "window_fixture.h"

#include <QTest>

// Run with QT_SCALE_FACTOR=2: a screen of two device pixels per window pixel.
class DenseScreenTest : public QObject {
    Q_OBJECT

private slots:
    void boardIsDrawnAtTheScreensResolution();
};

void DenseScreenTest::boardIsDrawnAtTheScreensResolution() {
    WindowFixture w;
    QCOMPARE(w->qtClient()->devicePixelRatioF(), 2.0);
    w.leftClick(WindowFixture::node(10, 10, 3, -3));
    QCOMPARE(w->board.grid[10][10].color, 1);
    const QImage image = w.picture();
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(image.width(), 2 * w->qtClient()->width());
    const auto at = [&](int x, int y) { return image.pixel(x, y) & 0xffffff; };
    // A grid line between nodes (3, 4) and (4, 4) is two device pixels of the
    // grid's colour centred on the node's row, with white on both sides: drawn
    // at the screen's resolution (a stretched picture would put it one device
    // pixel lower, or blur it).
    const int x = 2 * (3 * 15 + 7);
    const int y = 2 * 4 * 15;
    for (int dy = -4; dy <= 4; ++dy) {
        const bool onLine = dy == -1 || dy == 0;
        QCOMPARE(at(x, y + dy), onLine ? QRgb(0x323232) : QRgb(0xffffff));
    }
    // The red dot sits on its node at twice the pixels.
    QCOMPARE(at(2 * 10 * 15 - 4, 2 * 10 * 15 + 4), QRgb(0xff0000));
    QCOMPARE(at(2 * 10 * 15 - 12, 2 * 10 * 15), QRgb(0x323232));
}

QTEST_MAIN(DenseScreenTest)
#include "dense_screen_test.moc"
