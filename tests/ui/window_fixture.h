#pragma once

#include "ui/main_window.h"

#include <QImage>
#include <QPoint>

// A shown main window on the offscreen platform, deleted at the end unless a
// test closed it.
class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    COrvaneMainWnd* operator->() const { return wnd; }
    // Pixel of node (x, y) in the board widget, nudged by (dx, dy).
    static QPoint node(int x, int y, int dx = 0, int dy = 0) { return {x * 15 + dx, y * 15 + dy}; }

    // Resizes the frame so that the board widget is width x height pixels.
    void resizeClient(int width, int height);
    void leftClick(QPoint at);
    void rightClick(QPoint at);
    void mouseMove(QPoint at);
    // Runs one paint of the board widget and returns what it shows.
    QImage picture();
    // The colour at node (x, y) away from the last-dot marker.
    QRgb dotColour(const QImage& image, int x, int y);
    // Closes the window as the close box does; the window is gone afterwards.
    void close();

    COrvaneMainWnd* wnd;
};

// A computer player for tests: the first free node, column by column.
int firstFreeNode(Board& board);

// Waits (on the board's condition) until the board holds at least count dots.
bool waitForDots(COrvaneMainWnd& wnd, int32_t count);
