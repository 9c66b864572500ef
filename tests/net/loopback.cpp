/*
 * Opens the two ends of a TCP connection on this host for the tests. Each function returns a
 * socket that the caller must close; when bind, listen or connect fails, it closes the socket
 * itself and returns INVALID_SOCKET.
 */
#include "loopback.h"

namespace {
sockaddr_in loopbackAddress(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}
} // namespace

SOCKET listenOnLoopback(uint16_t port, uint16_t& chosenPort, int backlog) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    int on = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = loopbackAddress(port);
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(s, backlog) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    socklen_t length = sizeof address;
    // With port 0 the system has picked a port during bind, so the number is read back from the
    // socket.
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    chosenPort = ntohs(address.sin_port);
    return s;
}

SOCKET connectToLoopback(uint16_t port) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = loopbackAddress(port);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}
