#include "platform/sockets.h"

#include <atomic>
#include <cerrno>

namespace {
std::atomic<int> startCount{0};
}

int WSAStartup(uint16_t version, WSADATA* data) {
    if (data != nullptr) {
        data->wVersion = version;
        data->wHighVersion = MAKEWORD(2, 2);
    }
    startCount.fetch_add(1);
    return 0;
}

int WSACleanup() {
    int count = startCount.load();
    while (count > 0 && !startCount.compare_exchange_weak(count, count - 1)) {
    }
    return count > 0 ? 0 : SOCKET_ERROR;
}

int wsaStartCount() {
    return startCount.load();
}

int closesocket(SOCKET s) {
    if (s < 0) {
        return SOCKET_ERROR;
    }
    ::shutdown(s, SHUT_RDWR);
    return ::close(s) == 0 ? 0 : SOCKET_ERROR;
}

int send(SOCKET s, const char* buffer, int length, int flags) {
    ssize_t sent;
    do {
        sent = ::send(s, static_cast<const void*>(buffer), static_cast<size_t>(length),
                      flags | MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent < 0 ? SOCKET_ERROR : static_cast<int>(sent);
}

int recv(SOCKET s, char* buffer, int length, int flags) {
    ssize_t received;
    do {
        received = ::recv(s, static_cast<void*>(buffer), static_cast<size_t>(length), flags);
    } while (received < 0 && errno == EINTR);
    return received < 0 ? SOCKET_ERROR : static_cast<int>(received);
}
