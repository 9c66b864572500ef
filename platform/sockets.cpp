#include "platform/sockets.h"

#include "platform/ui_thread.h"

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>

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

bool waitForPeerClose(SOCKET s, int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Not POLLIN: a move sent out of turn must neither be read nor wake us.
        // A closed, reset or shut-down connection is reported whatever is asked.
        pollfd watched{s, POLLRDHUP, 0};
        const int ready = poll(&watched, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

namespace {

// Until s is writable, or for `limit` (none when negative); the error that
// connect ended with.
int finishConnect(SOCKET s, std::chrono::milliseconds limit) {
    if (servesWindowEvents()) {
        switch (waitWritableServingEvents(s, limit)) {
        case ServedWait::TimedOut:
            return ETIMEDOUT;
        case ServedWait::Abandoned:
            return ECANCELED;
        case ServedWait::Ready:
            break;
        }
    } else {
        pollfd watched{s, POLLOUT, 0};
        int ready;
        do {
            ready = poll(&watched, 1, static_cast<int>(std::max<int64_t>(limit.count(), -1)));
        } while (ready < 0 && errno == EINTR);
        if (ready == 0) {
            return ETIMEDOUT;
        }
    }
    int error = 0;
    socklen_t errorSize = sizeof error;
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &errorSize) != 0) {
        error = errno;
    }
    return error;
}

} // namespace

int connect(SOCKET s, sockaddr* address, int length) {
    return connectWithin(s, address, length, std::chrono::milliseconds(-1));
}

int connectWithin(SOCKET s, sockaddr* address, int length, std::chrono::milliseconds limit) {
    const int flags = fcntl(s, F_GETFL);
    if (flags < 0 || fcntl(s, F_SETFL, flags | O_NONBLOCK) != 0) {
        return SOCKET_ERROR;
    }
    int error =
        ::connect(s, static_cast<const sockaddr*>(address), static_cast<socklen_t>(length)) == 0
            ? 0
            : errno;
    if (error == EINPROGRESS) {
        error = finishConnect(s, limit);
    }
    fcntl(s, F_SETFL, flags);
    errno = error;
    return error == 0 ? 0 : SOCKET_ERROR;
}

bool abandonConnect(SOCKET s) {
    return servesWindowEvents() && abandonServedWait(s);
}
