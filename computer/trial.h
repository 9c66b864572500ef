#pragma once

#include "board/board.h"

// Marks a found record as holding no node.
constexpr int32_t kNotFound = 666;

// Hand-made undo of the newest dot, a trial dot on (x, y): the node is freed and
// the counters drop; isL, go and the stale list entry are left alone.
void takeBackTrial(Board& board, int32_t x, int32_t y);
