/*
 * Checks the three-byte move message, first in memory and then over a real loopback connection.
 * writeDot puts column and row into the first two bytes, and receiveMove collects bytes until the
 * message is whole or the connection ends. The fixture gives each socket test a fresh connected
 * pair: peer plays the other side, local is the end under test.
 */
#include "loopback.h"
#include "net/move_message.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

using namespace std::chrono_literals;

class MoveMessageTest : public testing::Test {
protected:
    void SetUp() override {
        uint16_t port = 0;
        listener = listenOnLoopback(0, port);
        // The connection completes into the listener's backlog, so connect returns before accept
        // is called and one thread can do both.
        peer = connectToLoopback(port);
        local = accept(listener, nullptr, nullptr);
        ASSERT_NE(local, INVALID_SOCKET);
    }
    void TearDown() override {
        closesocket(listener);
        closesocket(peer);
        closesocket(local);
    }
    SOCKET listener = INVALID_SOCKET;
    SOCKET peer = INVALID_SOCKET;
    SOCKET local = INVALID_SOCKET;
};

TEST(MoveMessage, CarriesTheLowBytesAndReadsThemSigned) {
    struct Case {
        int32_t x, y;
        int32_t column, row;
    };
    // A signed byte holds 200 as 200 - 256 = -56, and 259 leaves 259 - 256 = 3.
    const Case cases[] = {
        {1, 1, 1, 1}, {36, 29, 36, 29}, {200, 127, -56, 127}, {256 + 3, -1, 3, -1}};
    for (const Case& c : cases) {
        MoveMessage message;
        message.bytes[2] = 9;
        Cell dot;
        dot.x = c.x;
        dot.y = c.y;
        writeDot(message, dot);
        EXPECT_EQ(messageColumn(message), c.column) << c.x;
        EXPECT_EQ(messageRow(message), c.row) << c.y;
        EXPECT_EQ(message.bytes[2], 9) << "the sender leaves the reserved byte alone";
    }
}

TEST_F(MoveMessageTest, AMessageSplitOverTwoSendsIsReadWhole) {
    MoveMessage message;
    auto received = std::async(std::launch::async, [&] { return receiveMove(local, message); });
    const char first[1] = {12};
    send(peer, first, 1, 0);
    ASSERT_EQ(received.wait_for(100ms), std::future_status::timeout) << "one byte is not a move";
    const char rest[2] = {7, 0};
    send(peer, rest, 2, 0);
    ASSERT_EQ(received.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(received.get());
    EXPECT_EQ(messageColumn(message), 12);
    EXPECT_EQ(messageRow(message), 7);
}

TEST_F(MoveMessageTest, APeerThatClosesMidMessageIsALostConnection) {
    const char part[2] = {4, 5};
    // Two of the three bytes, then the end of the stream.
    send(peer, part, 2, 0);
    closesocket(peer);
    peer = INVALID_SOCKET;
    MoveMessage message;
    EXPECT_FALSE(receiveMove(local, message));
}

TEST_F(MoveMessageTest, SendMoveFailsOnceThePeerHasGone) {
    closesocket(peer);
    peer = INVALID_SOCKET;
    MoveMessage message;
    bool sent = true;
    // A send can still succeed after the peer has closed, until its reset arrives, so the test
    // repeats it up to 100 times.
    for (int attempt = 0; attempt < 100 && sent; ++attempt) {
        sent = sendMove(local, message);
    }
    EXPECT_FALSE(sent);
}

} // namespace
