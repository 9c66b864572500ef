#pragma once

#include "board/board.h"

#include <string>

// Empty when the board holds together: every dot is named by exactly one
// list entry of its colour (so no trial dot was left behind), no fill mark is
// set, every st is one the game uses, and the border ring is untouched.
std::string brokenInvariant(const Board& board);
