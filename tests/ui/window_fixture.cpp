#include "window_fixture.h"

#include "board/placement.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <chrono>

WindowFixture::WindowFixture() : wnd(new COrvaneMainWnd) {
    wnd->ShowWindow(SW_SHOW);
    if (!QTest::qWaitForWindowExposed(wnd->qtFrame())) {
        qFatal("the window was not shown");
    }
}

WindowFixture::~WindowFixture() {
    delete wnd;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowFixture::resizeClient(int width, int height) {
    QWidget* frame = wnd->qtFrame();
    QWidget* client = wnd->qtClient();
    frame->resize(width + frame->width() - client->width(),
                  height + frame->height() - client->height());
    // The layout gives the board widget its new size on the next event round.
    QCoreApplication::sendPostedEvents();
    if (client->size() != QSize(width, height)) {
        qFatal("the board widget is %dx%d", client->width(), client->height());
    }
}

void WindowFixture::leftClick(QPoint at) {
    QTest::mouseClick(wnd->qtClient(), Qt::LeftButton, {}, at);
}

void WindowFixture::rightClick(QPoint at) {
    QTest::mouseClick(wnd->qtClient(), Qt::RightButton, {}, at);
}

void WindowFixture::mouseMove(QPoint at) {
    QTest::mouseMove(wnd->qtClient(), at);
}

QImage WindowFixture::picture() {
    return wnd->qtClient()->grab().toImage();
}

QRgb WindowFixture::dotColour(const QImage& image, int x, int y) {
    return image.pixel(x * 15 - 2, y * 15 + 2) & 0xffffff;
}

void WindowFixture::close() {
    wnd->qtFrame()->close();
    wnd = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int firstFreeNode(Board& board) {
    for (int32_t x = 1; x < board.width - 1; ++x) {
        for (int32_t y = 1; y < board.height - 1; ++y) {
            if (placeDot(board, x, y, colorToMove(board)) != 0) {
                return 1;
            }
        }
    }
    return 0;
}

bool waitForDots(COrvaneMainWnd& wnd, int32_t count) {
    std::unique_lock<std::mutex> hold(wnd.boardLock);
    return wnd.boardSettled.wait_for(hold, std::chrono::seconds(30),
                                     [&] { return wnd.board.dotCount >= count; });
}
