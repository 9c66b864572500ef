#pragma once

#include "board/board.h"
#include "platform/sockets.h"

#include <cstdint>

// The only traffic of a network game: the position of one new dot.
struct MoveMessage {
    char bytes[3] = {0, 0, 0}; // column, row, reserved 0
};

constexpr int kMoveMessageSize = 3;

// Writes the low bytes of the dot's x and y; the reserved byte is left as it is.
void writeDot(MoveMessage& message, const Cell& dot);
// Sign-extended, so a byte of 128 or more reads as a negative coordinate.
int32_t messageColumn(const MoveMessage& message);
int32_t messageRow(const MoveMessage& message);

// One send of the three bytes; false once the peer has gone.
bool sendMove(SOCKET s, const MoveMessage& message);
// Reads on until all three bytes have arrived; false when the peer closes or the
// receive fails, and then the message must not be used.
bool receiveMove(SOCKET s, MoveMessage& message);
