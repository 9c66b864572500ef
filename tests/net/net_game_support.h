#pragma once

#include "platform/sockets.h"
#include "ui/main_window.h"

#include <chrono>
#include <functional>
#include <string>
#include <utility>

using namespace std::chrono_literals;

constexpr uint16_t kGamePort = 2008;

// Serves Qt events until done() holds; false when the deadline passes first.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds deadline = 10s);

// A shown main window, closed through its close handler at the end of the test.
class TestWindow {
public:
    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    COrvaneMainWnd* operator->() const { return window_; }
    COrvaneMainWnd& operator*() const { return *window_; }

private:
    COrvaneMainWnd* window_;
};

// A left click on node (x, y) of the board widget.
void clickNode(COrvaneMainWnd& window, int x, int y);
// Colour of node (x, y), read under the board lock.
int32_t colorAt(COrvaneMainWnd& window, int x, int y);
int32_t dotCountOf(COrvaneMainWnd& window);
int32_t enclosureCountOf(COrvaneMainWnd& window);
int menuState(COrvaneMainWnd& window, UINT id);

// How the connect dialog is to be answered once it opens.
struct DialogAnswer {
    DialogAnswer(std::string typedAddress, std::string typedPort, bool pressOk = true)
        : address(std::move(typedAddress)), port(std::move(typedPort)), ok(pressOk) {}
    std::string address;
    std::string port;
    bool ok = true;
    // Filled in when the dialog is seen: what it showed on opening.
    std::string shownAddress;
    std::string shownPort;
};
// Answers the next connect dialog from inside its modal loop.
void answerConnectDialog(DialogAnswer& answer);

// The server command, its waiting box answered; the window then waits in accept.
void becomeServer(COrvaneMainWnd& window);
// The connect command, the dialog closed with OK and its defaults.
void connectWithDefaults(COrvaneMainWnd& window);

// A raw TCP peer on the loopback interface.
SOCKET listenOnGamePort(int backlog = 1);
SOCKET acceptWithin(SOCKET listening, std::chrono::milliseconds deadline = 10s);
SOCKET connectToGamePort();
bool sendBytes(SOCKET s, std::initializer_list<int> bytes);
// Serves Qt events while the bytes arrive; false on deadline or close.
bool receiveBytes(SOCKET s, char* buffer, int count, std::chrono::milliseconds deadline = 10s);
