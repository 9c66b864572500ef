/*
 * Checks the Winsock-style calls that the game uses on top of POSIX sockets: counted start-up,
 * closes that wake blocked threads, waiting for a peer to leave, connecting within a limit and
 * plain transfer. Calls that block run in a std::async thread. A 100 ms wait that times out shows
 * the call is really blocked, and after the event under test a wait of up to 10 s shows it has
 * been released.
 */
#include "loopback.h"
#include "platform/sockets.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <future>

namespace {

using namespace std::chrono_literals;

// Both ends of one loopback connection plus its listener, closed together at the end. A test that
// closes an end early sets the field to INVALID_SOCKET, so the destructor does not close a reused
// descriptor number.
struct ConnectedPair {
    SOCKET listener = INVALID_SOCKET;
    SOCKET client = INVALID_SOCKET;
    SOCKET server = INVALID_SOCKET;

    ConnectedPair() {
        uint16_t port = 0;
        // Port 0 lets the system choose a free port, which comes back in port for the client to
        // use.
        listener = listenOnLoopback(0, port);
        client = connectToLoopback(port);
        server = accept(listener, nullptr, nullptr);
    }
    ~ConnectedPair() {
        closesocket(listener);
        closesocket(client);
        closesocket(server);
    }
};

TEST(Sockets, StartUpAndCleanUpAreCounted) {
    // The count is shared by the whole process, so the test measures from where it stands.
    const int before = wsaStartCount();
    WSADATA data;
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    // MAKEWORD puts the major version in the low byte and the minor in the high one: 2 and 2 give
    // 0x0202.
    EXPECT_EQ(data.wVersion, 0x0202);
    EXPECT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    EXPECT_EQ(wsaStartCount(), before + 2);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(wsaStartCount(), before);
}

TEST(Sockets, CleanUpWithoutStartFails) {
    // Brings the shared count down to zero first, whatever earlier tests left. The extra clean-up
    // must then fail without taking the count below zero.
    while (wsaStartCount() > 0) {
        WSACleanup();
    }
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    EXPECT_EQ(wsaStartCount(), 0);
}

TEST(Sockets, ClosingWakesAThreadBlockedInAccept) {
    uint16_t port = 0;
    SOCKET listener = listenOnLoopback(0, port);
    ASSERT_NE(listener, INVALID_SOCKET);
    auto accepted =
        std::async(std::launch::async, [&] { return accept(listener, nullptr, nullptr); });
    ASSERT_EQ(accepted.wait_for(100ms), std::future_status::timeout);
    closesocket(listener);
    ASSERT_EQ(accepted.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(accepted.get(), INVALID_SOCKET);
}

TEST(Sockets, ClosingWakesAThreadBlockedInRecv) {
    ConnectedPair pair;
    // The waiting thread has a descriptor of its own, as the game's workers do:
    // a plain close of another descriptor would not wake it.
    const SOCKET own = dup(pair.server);
    char buffer[3];
    auto received = std::async(std::launch::async, [&] { return recv(own, buffer, 3, 0); });
    ASSERT_EQ(received.wait_for(100ms), std::future_status::timeout);
    closesocket(pair.server);
    pair.server = INVALID_SOCKET;
    ASSERT_EQ(received.wait_for(10s), std::future_status::ready);
    // The connection itself is shut down, which the duplicate shares, so recv reports end of
    // stream with 0 and not an error.
    EXPECT_EQ(received.get(), 0);
    ::close(own);
}

TEST(Sockets, WaitingForThePeerToLeaveReadsNothingItSent) {
    ConnectedPair pair;
    const char message[3] = {4, 5, 0};
    ASSERT_EQ(send(pair.client, message, 3, 0), 3);
    // Data is waiting, yet the call runs to its 50 ms limit and gives false: unread bytes do not
    // count as a close.
    EXPECT_FALSE(waitForPeerClose(pair.server, 50));
    char buffer[3] = {};
    ASSERT_EQ(recv(pair.server, buffer, 3, MSG_DONTWAIT), 3) << "the move is still there";
    EXPECT_EQ(buffer[0], 4);
}

TEST(Sockets, WaitingForThePeerToLeaveEndsWhenItCloses) {
    struct Case {
        const char* what;
        bool dataFirst;
    };
    // The second case leaves three unread bytes in front of the close, which must neither end the
    // wait early nor hide the close.
    for (const Case c : {Case{"closed", false}, Case{"closed after sending", true}}) {
        ConnectedPair pair;
        // The 60 s limit lies far beyond the 10 s allowed below, so a finished wait cannot be the
        // limit running out.
        auto left =
            std::async(std::launch::async, [&] { return waitForPeerClose(pair.server, 60'000); });
        ASSERT_EQ(left.wait_for(100ms), std::future_status::timeout) << c.what;
        if (c.dataFirst) {
            const char message[3] = {4, 5, 0};
            ASSERT_EQ(send(pair.client, message, 3, 0), 3);
            ASSERT_EQ(left.wait_for(100ms), std::future_status::timeout) << c.what;
        }
        closesocket(pair.client);
        pair.client = INVALID_SOCKET;
        ASSERT_EQ(left.wait_for(10s), std::future_status::ready) << c.what;
        EXPECT_TRUE(left.get()) << c.what;
    }
}

// Shutting the connection through another descriptor on this side ends the wait too, and gives
// true just as a leaving peer does.
TEST(Sockets, WaitingForThePeerToLeaveEndsWhenThisSideShutsTheConnection) {
    ConnectedPair pair;
    const SOCKET own = dup(pair.server);
    auto left = std::async(std::launch::async, [&] { return waitForPeerClose(own, 60'000); });
    ASSERT_EQ(left.wait_for(100ms), std::future_status::timeout);
    closesocket(pair.server);
    pair.server = INVALID_SOCKET;
    ASSERT_EQ(left.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(left.get());
    ::close(own);
}

TEST(Sockets, SendToAVanishedPeerFailsWithoutSignal) {
    ConnectedPair pair;
    closesocket(pair.server);
    pair.server = INVALID_SOCKET;
    const char message[3] = {1, 2, 0};
    int result = 0;
    // The first sends may still be buffered; the reset arrives within a few.
    for (int attempt = 0; attempt < 100 && result != SOCKET_ERROR; ++attempt) {
        // On a connection that has been reset, an ordinary POSIX send raises SIGPIPE and would
        // kill the test process; here the error must come back as a result.
        result = send(pair.client, message, 3, 0);
    }
    EXPECT_EQ(result, SOCKET_ERROR);
}

TEST(Sockets, AConnectThatIsNeverAnsweredGivesUpAtItsLimit) {
    // One queued connection fills a backlog of 0: the next one goes unanswered.
    uint16_t port = 0;
    SOCKET listener = listenOnLoopback(0, port, 0);
    ASSERT_NE(listener, INVALID_SOCKET);
    SOCKET queued = connectToLoopback(port);
    ASSERT_NE(queued, INVALID_SOCKET);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The queue is full, so the handshake gets no answer, and 200 ms is the limit that has to end
    // the attempt.
    EXPECT_EQ(connectWithin(s, reinterpret_cast<sockaddr*>(&address), sizeof address, 200ms),
              SOCKET_ERROR);
    // Read before the closes below, which could overwrite errno.
    EXPECT_EQ(errno, ETIMEDOUT);
    closesocket(s);
    closesocket(queued);
    closesocket(listener);
}

TEST(Sockets, SendAndRecvCarryBytes) {
    ConnectedPair pair;
    // The middle value is the byte 200 seen as a signed char; it must arrive with its sign intact.
    const char message[3] = {5, -56, 7};
    ASSERT_EQ(send(pair.client, message, 3, 0), 3);
    char buffer[3] = {};
    int received = 0;
    // TCP keeps no message boundaries, so three bytes may come in pieces. A close or an error
    // fails the assertion and ends the loop.
    while (received < 3) {
        int got = recv(pair.server, buffer + received, 3 - received, 0);
        ASSERT_GT(got, 0);
        received += got;
    }
    EXPECT_EQ(buffer[0], 5);
    EXPECT_EQ(buffer[1], -56);
    EXPECT_EQ(buffer[2], 7);
}

} // namespace
