#pragma once

#include "board/board.h"

#include <vector>

int findLoop(Board& board, int32_t x, int32_t y, int32_t px, int32_t py, int32_t sx, int32_t sy);
void traceLoop(Board& board, int32_t x, int32_t y, std::vector<Cell>& buffer, int32_t& count);
int reachesBorder(Board& board, int32_t x, int32_t y, int32_t c);
int loopCaptures(Board& board, const std::vector<Cell>& buffer, int32_t count, int commit);
int tryCapture(Board& board, int32_t x, int32_t y, int commit);
int scanCaptures(Board& board);

// What a capture test that finds nothing leaves behind: every direction code
// on the board back to -1 (go is already 0 everywhere).
void resetDirectionCodes(Board& board);
