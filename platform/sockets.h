#pragma once

// The socket calls the game makes, with the names and behaviour it expects, over POSIX sockets.
// socket, bind, listen, accept, inet_addr, htons, htonl, ntohl, gethostname,
// gethostbyname and getifaddrs are the POSIX ones: they already behave as the
// game needs.

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

using SOCKET = int;
constexpr SOCKET INVALID_SOCKET = -1;
constexpr int SOCKET_ERROR = -1;

struct WSADATA {
    uint16_t wVersion = 0;
    uint16_t wHighVersion = 0;
};

constexpr uint16_t MAKEWORD(uint8_t low, uint8_t high) {
    return static_cast<uint16_t>(low | (high << 8));
}

// Starts and ends are counted; there is nothing to set up, but a clean-up
// without a start fails as it would on the original platform.
int WSAStartup(uint16_t version, WSADATA* data);
int WSACleanup();
int wsaStartCount();

// Shuts the socket down before closing it, so that a thread blocked in accept
// or recv on it wakes up; close alone does not wake it on Linux.
int closesocket(SOCKET s);

// These overloads take the game's argument types and are chosen over the POSIX
// ones for them. send never raises SIGPIPE: a vanished peer is SOCKET_ERROR.
int send(SOCKET s, const char* buffer, int length, int flags);
int recv(SOCKET s, char* buffer, int length, int flags);

// Waits up to `milliseconds` for the connection to end, reading nothing: what
// the peer sends meanwhile stays to be received. True once the peer has closed
// or reset it, or this side has shut it down; false when the time has passed
// with the connection open.
bool waitForPeerClose(SOCKET s, int milliseconds);

// Blocks as the POSIX call does, except on the user-interface thread: there
// the windows keep painting while the peer is slow to answer, which can take
// minutes for an address where nobody answers.
int connect(SOCKET s, sockaddr* address, int length);
// connect that gives up after `limit` (SOCKET_ERROR, errno ETIMEDOUT).
int connectWithin(SOCKET s, sockaddr* address, int length, std::chrono::milliseconds limit);
// User-interface thread: a connect on s that waits on this thread gives up at
// once (SOCKET_ERROR, errno ECANCELED); false when there is none.
bool abandonConnect(SOCKET s);
