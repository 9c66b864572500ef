#pragma once

// The computer player exactly as its steps read: every capture test is run.
// The production code must choose the same moves and leave the same board.

#include "board/board.h"
#include "computer/tactics.h"

namespace reference {

int findCaptureWith1(Board& board, int32_t color, Cell& out);
int findCaptureWith2(Board& board, int32_t color, Cell& out1, Cell& out2);
int findCaptureWith3(Board& board, int32_t color, Cell& out1, Cell& out2, Cell& out3);
int isSafePlacement(Board& board, int32_t color, int32_t x, int32_t y, int32_t otherColor);
int answerThreat(Board& board, int32_t p, int32_t q, int32_t o, Cell a, Cell b);
int playPattern(Board& board, int32_t A, int32_t B, int32_t o);
int computerMove(Board& board);

} // namespace reference
