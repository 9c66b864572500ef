#include "net/window_socket.h"

#include "ui/main_window.h"

#include <map>
#include <mutex>

namespace {

struct WorkerSockets {
    std::mutex lock;
    std::map<const COrvaneMainWnd*, SOCKET> sockets;
};

// Never destroyed: a worker may still use it while the process exits.
WorkerSockets& workerSockets() {
    static auto* instance = new WorkerSockets;
    return *instance;
}

} // namespace

SOCKET takeWindowSocket(COrvaneMainWnd& window) {
    std::lock_guard lock(workerSockets().lock);
    const SOCKET s = window.sock;
    window.sock = INVALID_SOCKET;
    return s;
}

void setWindowSocket(COrvaneMainWnd& window, SOCKET s) {
    std::lock_guard lock(workerSockets().lock);
    window.sock = s;
}

void prepareWorkerSocket(COrvaneMainWnd& window) {
    std::lock_guard lock(workerSockets().lock);
    workerSockets().sockets[&window] =
        window.sock == INVALID_SOCKET ? INVALID_SOCKET : dup(window.sock);
}

SOCKET takeWorkerSocket(COrvaneMainWnd& window) {
    std::lock_guard lock(workerSockets().lock);
    std::map<const COrvaneMainWnd*, SOCKET>& sockets = workerSockets().sockets;
    const auto found = sockets.find(&window);
    if (found == sockets.end()) {
        return INVALID_SOCKET;
    }
    const SOCKET s = found->second;
    sockets.erase(found);
    return s;
}

bool adoptConnection(COrvaneMainWnd& window, SOCKET connection) {
    std::lock_guard lock(workerSockets().lock);
    return window.netActive == 1 && window.sock != INVALID_SOCKET &&
           dup2(connection, window.sock) != INVALID_SOCKET;
}
