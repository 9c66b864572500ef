#pragma once

#include "board/board.h"

// With snap set, x and y come in as client pixels and leave as the nearest node.
int snapAndCheck(const Board& board, int32_t& x, int32_t& y, int snap);
int placeDot(Board& board, int32_t x, int32_t y, int32_t color);
int removeDot(Board& board, int32_t x, int32_t y);
int undoLastDot(Board& board);
Cell lastDot(const Board& board);
int assignEnclosure(Enclosure& target, std::vector<Cell>&& path, int32_t length, int32_t color);
