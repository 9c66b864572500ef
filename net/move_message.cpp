#include "net/move_message.h"

void writeDot(MoveMessage& message, const Cell& dot) {
    message.bytes[0] = static_cast<char>(dot.x & 0xFF);
    message.bytes[1] = static_cast<char>(dot.y & 0xFF);
}

int32_t messageColumn(const MoveMessage& message) {
    return static_cast<int8_t>(message.bytes[0]);
}

int32_t messageRow(const MoveMessage& message) {
    return static_cast<int8_t>(message.bytes[1]);
}

bool sendMove(SOCKET s, const MoveMessage& message) {
    return send(s, message.bytes, kMoveMessageSize, 0) == kMoveMessageSize;
}

bool receiveMove(SOCKET s, MoveMessage& message) {
    int received = 0;
    while (received < kMoveMessageSize) {
        int got = recv(s, message.bytes + received, kMoveMessageSize - received, 0);
        if (got <= 0) {
            return false;
        }
        received += got;
    }
    return true;
}
