#pragma once

#include <cstdint>

// What the strong computer thought of a position of the record when the game
// was reviewed: the chance of the colour to move to come out ahead, its mean
// margin, and the move it would have played there.
struct PositionValue {
    int32_t players = 2; // the player count of the position
    int32_t toMove = 1;  // the colour whose value it is
    float value = 0.5f;  // 0 to 1
    float margin = 0.f;  // dots taken less dots lost
    // The computer's move; x and y 0 when it had none.
    int32_t bestX = 0;
    int32_t bestY = 0;
};
