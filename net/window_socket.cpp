#include "net/window_socket.h"

#include "ui/main_window.h"

#include <map>
#include <mutex>

namespace {
std::mutex socketLock;
std::map<const COrvaneMainWnd*, SOCKET> workerSockets;
} // namespace

SOCKET takeWindowSocket(COrvaneMainWnd& window) {
    std::lock_guard lock(socketLock);
    const SOCKET s = window.sock;
    window.sock = INVALID_SOCKET;
    return s;
}

void setWindowSocket(COrvaneMainWnd& window, SOCKET s) {
    std::lock_guard lock(socketLock);
    window.sock = s;
}

void prepareWorkerSocket(COrvaneMainWnd& window) {
    std::lock_guard lock(socketLock);
    workerSockets[&window] = window.sock == INVALID_SOCKET ? INVALID_SOCKET : dup(window.sock);
}

SOCKET takeWorkerSocket(COrvaneMainWnd& window) {
    std::lock_guard lock(socketLock);
    const auto found = workerSockets.find(&window);
    if (found == workerSockets.end()) {
        return INVALID_SOCKET;
    }
    const SOCKET s = found->second;
    workerSockets.erase(found);
    return s;
}

bool adoptConnection(COrvaneMainWnd& window, SOCKET connection) {
    std::lock_guard lock(socketLock);
    return window.netActive == 1 && window.sock != INVALID_SOCKET &&
           dup2(connection, window.sock) != INVALID_SOCKET;
}
