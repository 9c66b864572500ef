/*
 * Drives the connect command through the real menu, dialog and sockets, with the test as the other
 * side. The dialog is modal, so its answer is arranged before the menu item is chosen, and Choose
 * returns only after the attempt has ended. What has to happen during the attempt therefore comes
 * from timers, which fire because events are still handled while the window waits. A server with a
 * full backlog holds the attempt open for as long as a test needs. The last two tests look at the
 * dialog itself: its controls, tab order and owner.
 */
#include "net/connect_dialog.h"
#include "net/net_worker.h"
#include "net_game_support.h"
#include "platform/app.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>

namespace {

// TearDown runs before the members are destroyed, so the sockets close while the window still
// exists; boxes is declared before window and so outlives it.
class ConnectCommand : public testing::Test {
protected:
    void TearDown() override {
        closesocket(peer);
        closesocket(listening);
    }
    MessageBoxRecorder boxes;
    TestWindow window;
    SOCKET listening = INVALID_SOCKET;
    SOCKET peer = INVALID_SOCKET;
};

TEST_F(ConnectCommand, AFailedConnectIsReportedAndKeepsTheTitle) {
    // Nothing listens on the port in this test, so the connection is refused; the title keeps the
    // text of the attempt and the menu items stay enabled.
    DialogAnswer answer{"127.0.0.1", "2008"};
    answerConnectDialog(answer);
    window->menu.Choose(40028);
    ASSERT_EQ(boxes.texts(), std::vector<std::string>{"Ошибка подключения.\n"});
    EXPECT_EQ(window->GetWindowText(),
              "Orvane 0.73 | пытаюсь подключиться к 127.0.0.1, порт: 2008");
    EXPECT_EQ(window->netActive, 0);
    EXPECT_EQ(window->menu.GetMenuState(40028), static_cast<int>(MF_ENABLED));
    EXPECT_EQ(window->menu.GetMenuState(40011), static_cast<int>(MF_ENABLED));
}

TEST_F(ConnectCommand, AnAddressThatIsNotDottedFailsToConnect) {
    DialogAnswer answer{"localhost", "2008"};
    answerConnectDialog(answer);
    window->menu.Choose(40028);
    ASSERT_EQ(boxes.texts(), std::vector<std::string>{"Ошибка подключения.\n"});
    EXPECT_EQ(window->GetWindowText(),
              "Orvane 0.73 | пытаюсь подключиться к localhost, порт: 2008");
}

TEST_F(ConnectCommand, TheDialogOpensWithTheDefaultsAndCancelStillConnects) {
    listening = listenOnGamePort();
    ASSERT_NE(listening, INVALID_SOCKET);
    // The false stands for Cancel: the typed address and port are dropped, and the attempt goes to
    // the defaults, where the test is listening.
    DialogAnswer answer{"10.9.8.7", "9999", false};
    answerConnectDialog(answer);
    window->menu.Choose(40028);
    EXPECT_EQ(answer.shownAddress, "127.0.0.1");
    EXPECT_EQ(answer.shownPort, "2008");
    peer = acceptWithin(listening);
    ASSERT_NE(peer, INVALID_SOCKET);
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_TRUE(waitFor([&] { return window->GetWindowText() == "Orvane 0.73 | client"; }));
}

TEST_F(ConnectCommand, APortIsCutToSixteenBits) {
    listening = listenOnGamePort();
    ASSERT_NE(listening, INVALID_SOCKET);
    // 67544 is 65536 + 2008, so its low sixteen bits name the port the test listens on.
    DialogAnswer answer{"127.0.0.1", "67544"};
    answerConnectDialog(answer);
    std::string titleWhileConnecting;
    window->menu.Choose(40028);
    peer = acceptWithin(listening);
    ASSERT_NE(peer, INVALID_SOCKET);
    EXPECT_TRUE(boxes.texts().empty());
    ASSERT_TRUE(waitFor([&] { return window->netActive == 1; }));
    window->menu.Choose(40028);
    EXPECT_TRUE(boxes.texts().empty()) << "the item is disabled in a client game";
    // A direct call passes by the disabled menu item and reaches the handler's own check, whose
    // box says "already".
    window->OnConnect();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Уже!\n"});
}

TEST_F(ConnectCommand, TheWindowPaintsWhileThePeerIsSlowToAnswer) {
    // One queued connection fills a backlog of 0: the window's connection
    // request goes unanswered until the test takes the queued one.
    listening = listenOnGamePort(0);
    ASSERT_NE(listening, INVALID_SOCKET);
    const SOCKET queued = connectToGamePort();
    ASSERT_NE(queued, INVALID_SOCKET);
    SOCKET taken = INVALID_SOCKET;
    const std::string connecting = "Orvane 0.73 | пытаюсь подключиться к 127.0.0.1, порт: 2008";
    std::optional<uint64_t> paintsBefore;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (window->GetWindowText() != connecting) {
            return;
        }
        if (!paintsBefore) {
            paintsBefore = window->paintsDone();
            // Asks for a repaint after the count is taken, so a higher count on a later tick
            // proves that the window painted during the attempt.
            window->InvalidateRect(nullptr, FALSE);
        } else if (window->paintsDone() > *paintsBefore) {
            probe.stop();
            // Taking the queued connection frees the backlog, and the window's repeated request
            // can then be answered. Without a paint this line is not reached and taken stays
            // invalid.
            taken = accept(listening, nullptr, nullptr);
        }
    });
    probe.start(5);
    DialogAnswer answer{"127.0.0.1", "2008"};
    answerConnectDialog(answer);
    window->menu.Choose(40028);
    EXPECT_NE(taken, INVALID_SOCKET) << "no paint while connecting";
    peer = acceptWithin(listening);
    EXPECT_NE(peer, INVALID_SOCKET);
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_TRUE(waitFor([&] { return window->GetWindowText() == "Orvane 0.73 | client"; }));
    closesocket(taken);
    closesocket(queued);
}

const char kConnecting[] = "Orvane 0.73 | пытаюсь подключиться к 127.0.0.1, порт: 2008";

// A server on the game's port that never answers a connection request: one
// queued connection fills its backlog of 0.
struct UnansweredServer {
    // Members are initialised in the order of their declaration: the listener has to exist before
    // the queued connection can fill its backlog.
    UnansweredServer() : listening(listenOnGamePort(0)), queued(connectToGamePort()) {}
    ~UnansweredServer() { close(); }
    void close() {
        closesocket(queued);
        closesocket(listening);
        // The destructor calls close again after an early close; the reset keeps that call from
        // closing a descriptor number that has since been reused.
        queued = listening = INVALID_SOCKET;
    }
    SOCKET listening;
    SOCKET queued;
};

// Runs the action once, from the event loop, when the window has begun to connect.
class WhileConnecting {
public:
    WhileConnecting(COrvaneMainWnd& window, std::function<void()> action) {
        QObject::connect(&probe_, &QTimer::timeout, [this, &window, action] {
            if (window.GetWindowText() == kConnecting) {
                // Stopped before the action, because the action may run the event loop or destroy
                // the window, and a further tick would then read it again.
                probe_.stop();
                action();
            }
        });
        probe_.start(5);
    }

private:
    QTimer probe_;
};

TEST(ConnectWait, AConnectOnTheWindowsThreadGivesUpAtItsLimit) {
    UnansweredServer server;
    ASSERT_NE(server.queued, INVALID_SOCKET);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(kGamePort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The request is not answered, so the limit of 200 ms is what ends the call.
    EXPECT_EQ(connectWithin(s, reinterpret_cast<sockaddr*>(&address), sizeof address, 200ms),
              SOCKET_ERROR);
    EXPECT_EQ(errno, ETIMEDOUT);
    closesocket(s);
}

TEST(ConnectWait, ACloseRequestAbandonsTheConnectAndClosesTheWindow) {
    struct Case {
        const char* how;
        std::function<void(COrvaneMainWnd&)> close;
    };
    const Case cases[] = {
        {"close box", [](COrvaneMainWnd& window) { window.qtFrame()->close(); }},
        {"выход", [](COrvaneMainWnd& window) { window.menu.Choose(40012); }},
    };
    for (const Case& c : cases) {
        UnansweredServer server;
        ASSERT_NE(server.queued, INVALID_SOCKET) << c.how;
        MessageBoxRecorder boxes;
        // Not deleted here: closing the window is what destroys it, and that has happened by the
        // time the command chosen below returns.
        auto* window = new COrvaneMainWnd;
        window->ShowWindow(SW_SHOW);
        const QPointer<QWidget> frame = window->qtFrame();
        WhileConnecting closing(*window, [&] { c.close(*window); });
        DialogAnswer answer{"127.0.0.1", "2008"};
        answerConnectDialog(answer);
        window->menu.Choose(40028);
        // The window object is gone now; its frame goes with the deferred deletes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame.isNull()) << c.how;
        EXPECT_TRUE(boxes.texts().empty()) << c.how;
    }
}

TEST_F(ConnectCommand, ClicksAndCommandsWaitUntilTheConnectIsDone) {
    UnansweredServer server;
    ASSERT_NE(server.queued, INVALID_SOCKET);
    bool untouchedWhileConnecting = false;
    WhileConnecting meanwhile(*window, [&] {
        // The click and command 40020 arrive during the attempt. Neither may take effect yet: no
        // dot on the board, and markLast still 1.
        clickNode(*window, 5, 5);
        window->menu.Choose(40020);
        untouchedWhileConnecting = dotCountOf(*window) == 0 && window->board.markLast == 1 &&
                                   window->GetWindowText() == kConnecting;
        // The window's next request is refused: the connect fails.
        server.close();
    });
    DialogAnswer answer{"127.0.0.1", "2008"};
    answerConnectDialog(answer);
    window->menu.Choose(40028);
    EXPECT_TRUE(untouchedWhileConnecting);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Ошибка подключения.\n"});
    // Once the attempt has failed, the held input is carried out from the event loop: the dot
    // appears and markLast goes from 1 to 0.
    EXPECT_TRUE(waitFor([&] { return dotCountOf(*window) == 1; }));
    EXPECT_EQ(colorAt(*window, 5, 5), 1);
    EXPECT_EQ(window->board.markLast, 0);
}

TEST(ConnectDialog, FollowsItsTemplate) {
    TestWindow window;
    std::vector<std::string> kinds;
    std::vector<std::string> texts;
    QString caption;
    int fontPointSize = 0;
    QWidget* focusChain = nullptr;
    std::vector<QWidget*> tabOrder;
    // Posted before Choose, this runs inside the dialog's own event loop; rejecting the dialog at
    // its end lets Choose go on.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog == nullptr || !dialog->isVisible()) {
                continue;
            }
            caption = dialog->windowTitle();
            fontPointSize = dialog->font().pointSize();
            for (QObject* child : dialog->children()) {
                if (auto* button = qobject_cast<QPushButton*>(child)) {
                    kinds.push_back(button->isDefault() ? "default button" : "button");
                    texts.push_back(button->text().toStdString());
                } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
                    kinds.push_back("edit " + std::to_string(edit->property("controlId").toInt()));
                    texts.push_back(edit->text().toStdString());
                } else if (auto* label = qobject_cast<QLabel*>(child)) {
                    kinds.push_back("label");
                    texts.push_back(label->text().toStdString());
                }
            }
            focusChain = dialog->findChildren<QPushButton*>().front();
            // Follows the focus chain and keeps the widgets that Tab reaches. Four controls take
            // Tab, so a fifth entry must be the first one again.
            for (QWidget* at = focusChain; tabOrder.size() < 5; at = at->nextInFocusChain()) {
                if (at->focusPolicy() & Qt::TabFocus) {
                    tabOrder.push_back(at);
                }
            }
            dialog->reject();
        }
    });
    // Rejecting the dialog does not stop the command: it tries the defaults, and with no server
    // listening the failure box comes up while this recorder stands.
    MessageBoxRecorder boxes;
    window->menu.Choose(40028);
    EXPECT_EQ(caption.toStdString(), "Подключиться к");
    EXPECT_EQ(fontPointSize, 8);
    EXPECT_EQ(kinds, (std::vector<std::string>{"default button", "button", "edit 1002", "label",
                                               "label", "edit 1003"}));
    EXPECT_EQ(texts,
              (std::vector<std::string>{"OK", "Cancel", "2008", "порт: ", "IP: ", "127.0.0.1"}));
    ASSERT_EQ(tabOrder.size(), 5u);
    EXPECT_EQ(tabOrder[4], tabOrder[0]) << "OK, Cancel, port, address, then OK again";
}

TEST(ConnectDialog, BelongsToTheMainWindowWhicheverWindowIsActive) {
    TestWindow window;
    CWinApp app;
    app.m_pMainWnd = &*window;
    QWidget other;
    other.show();
    other.activateWindow();
    // The other window must really be active, or the check could not tell the active window from
    // the main one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            owner = dialog->parentWidget();
            dialog->reject();
        }
    });
    Dlg dialog;
    dialog.DoModal();
    app.m_pMainWnd = nullptr;
    EXPECT_EQ(owner, window->qtFrame());
}

} // namespace
