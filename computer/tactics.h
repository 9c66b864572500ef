#pragma once

#include "board/board.h"

#include <array>

// The 4 x 4 block of cells that playPattern looks at, [column offset][row offset].
using Window = std::array<std::array<Cell, 4>, 4>;

// Answers a capture of colours p and q found through the nodes a and b (copies
// of found records) with one dot of colour o; 1 when it placed the dot, 0 with
// the board unchanged.
int answerThreat(Board& board, int32_t p, int32_t q, int32_t o, Cell a, Cell b);

// Copies the cells (x .. x + 3, y .. y + 3); 0 when the block does not fit.
int readWindow(const Board& board, int32_t x, int32_t y, Window& window);

// Puts a dot of colour o beside the first dot of colour B found held between
// two dots of colour A in a line; 0 when there is no such place.
int playPattern(Board& board, int32_t A, int32_t B, int32_t o);
