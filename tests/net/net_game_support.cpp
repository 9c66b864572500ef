/*
 * Drives the real main window from the test thread, with menu commands and mouse clicks, and plays
 * a bare TCP peer on the loopback port. The helpers that wait keep serving Qt events between
 * polls, so the window and its timers go on working while a test waits. The connect dialog is
 * modal, so its answer is scheduled on a timer before the command that opens it. Board values are
 * copied out under boardLock.
 */
#include "net_game_support.h"

#include "board/placement.h"
#include "net/net_worker.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <poll.h>

// qWaitFor runs the condition on the calling thread and processes events between checks, so done()
// may look at widgets but must not block. It takes its limit as int milliseconds: the default 10s
// becomes 10000.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
    return QTest::qWaitFor(done, static_cast<int>(deadline.count()));
}

TestWindow::TestWindow() : window_(new COrvaneMainWnd) {
    window_->ShowWindow(SW_SHOW);
}

TestWindow::~TestWindow() {
    // The frame deletes itself once closed.
    window_->SendMessage({WM_CLOSE, 0, 0, {}});
    // A deferred deletion waits for an event loop to pick it up, and a test body has none running.
    // Flushing it here makes the frame go away now instead of lingering into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void clickNode(COrvaneMainWnd& window, int x, int y) {
    // Nodes lie at whole multiples of the cell size with no offset: node (10, 9) is clicked at
    // pixel (10 * kCellSize, 9 * kCellSize).
    QTest::mouseClick(window.qtClient(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(x * kCellSize, y * kCellSize));
}

int32_t colorAt(COrvaneMainWnd& window, int x, int y) {
    std::lock_guard lock(window.boardLock);
    return window.board.grid[x][y].color;
}

int32_t dotCountOf(COrvaneMainWnd& window) {
    std::lock_guard lock(window.boardLock);
    return window.board.dotCount;
}

int32_t enclosureCountOf(COrvaneMainWnd& window) {
    std::lock_guard lock(window.boardLock);
    return window.board.enclosureCount;
}

// Gives the raw flag word, check mark included, so callers mask the bits they compare.
int menuState(COrvaneMainWnd& window, UINT id) {
    return window.menu.GetMenuState(id);
}

namespace {

// Picks the dialog by its title among the visible top-level widgets; nullptr means it is not open
// yet.
QDialog* openConnectDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible() &&
            dialog->windowTitle() == QString::fromUtf8("Подключиться к")) {
            return dialog;
        }
    }
    return nullptr;
}

QLineEdit* editWithId(QDialog& dialog, int id) {
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        // An edit without this property reads as 0, so it cannot match the nonzero ids asked for.
        if (edit->property("controlId").toInt() == id) {
            return edit;
        }
    }
    return nullptr;
}

// Rearms itself every 10 ms until the dialog is visible, so the answer must stay alive until then.
void answerWhenOpen(DialogAnswer* answer) {
    QDialog* dialog = openConnectDialog();
    if (dialog == nullptr) {
        QTimer::singleShot(10, [answer] { answerWhenOpen(answer); });
        return;
    }
    QLineEdit* address = editWithId(*dialog, 1003);
    QLineEdit* port = editWithId(*dialog, 1002);
    // What the dialog opened with is saved before the fields are overwritten below.
    answer->shownAddress = address->text().toStdString();
    answer->shownPort = port->text().toStdString();
    address->setText(QString::fromStdString(answer->address));
    port->setText(QString::fromStdString(answer->port));
    const QString button = answer->ok ? "OK" : "Cancel";
    // The click comes last because it closes the dialog with whatever the fields hold at that
    // moment.
    for (QPushButton* push : dialog->findChildren<QPushButton*>()) {
        if (push->text() == button) {
            push->click();
        }
    }
}

} // namespace

// Call it before the command that opens the dialog: that command sits in the modal loop, and the
// timer fires from inside it. The answer is held by reference.
void answerConnectDialog(DialogAnswer& answer) {
    QTimer::singleShot(0, [&answer] { answerWhenOpen(&answer); });
}

void becomeServer(COrvaneMainWnd& window) {
    window.menu.Choose(40027);
}

void connectWithDefaults(COrvaneMainWnd& window) {
    // A local is enough, since the command comes back after the dialog has been answered.
    DialogAnswer answer{"127.0.0.1", "2008"};
    answerConnectDialog(answer);
    window.menu.Choose(40028);
}

SOCKET listenOnGamePort(int backlog) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const int reuse = 1;
    // Lets bind succeed while connections of an earlier test on this port are still in TIME_WAIT.
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(kGamePort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(s, backlog) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

SOCKET acceptWithin(SOCKET listening, std::chrono::milliseconds deadline) {
    pollfd ready{listening, POLLIN, 0};
    // Polling with a zero timeout leaves the waiting to waitFor, so events are served; accept is
    // called once something is queued.
    if (!waitFor([&] { return poll(&ready, 1, 0) > 0; }, deadline)) {
        return INVALID_SOCKET;
    }
    return accept(listening, nullptr, nullptr);
}

SOCKET connectToGamePort() {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(kGamePort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

bool sendBytes(SOCKET s, std::initializer_list<int> bytes) {
    std::string data;
    for (int byte : bytes) {
        // Values above 127 keep their bit pattern: 200 goes out as the byte that a signed char
        // reads as -56.
        data.push_back(static_cast<char>(byte));
    }
    return send(s, data.data(), static_cast<int>(data.size()), 0) == static_cast<int>(data.size());
}

bool receiveBytes(SOCKET s, char* buffer, int count, std::chrono::milliseconds deadline) {
    int received = 0;
    bool closed = false;
    waitFor(
        [&] {
            // A result of -1 usually means that nothing has arrived yet, and the next poll tries
            // again. Three bytes that come as one and then two move received from 0 to 1 to 3.
            const int got = recv(s, buffer + received, count - received, MSG_DONTWAIT);
            if (got == 0) {
                closed = true;
            } else if (got > 0) {
                received += got;
            }
            return closed || received == count;
        },
        deadline);
    // The wait also succeeds when the peer closes, so the byte count decides the result.
    return received == count;
}
