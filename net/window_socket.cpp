#include "net/window_socket.h"

#include "ui/main_window.h"

#include <mutex>

namespace {
std::mutex socketLock;
}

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

SOCKET duplicateWindowSocket(COrvaneMainWnd& window) {
    std::lock_guard lock(socketLock);
    return window.sock == INVALID_SOCKET ? INVALID_SOCKET : dup(window.sock);
}

bool adoptConnection(COrvaneMainWnd& window, SOCKET connection) {
    SOCKET listening;
    {
        std::lock_guard lock(socketLock);
        if (window.netActive == 0) {
            return false;
        }
        const SOCKET own = dup(connection);
        if (own == INVALID_SOCKET) {
            return false;
        }
        listening = window.sock;
        window.sock = own;
    }
    // Frees port 2008 for the next server game.
    closesocket(listening);
    return true;
}
