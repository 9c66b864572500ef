#pragma once

#include "board/board.h"

// What-if searches for new dots of color that would capture at once. Each
// returns 1 and fills its records with copies of the trial nodes, taken while
// the trial dots stand, or returns 0 and leaves the records alone. The board
// is left as it was found, save the direction codes of the capture tests.

// One new dot next to a dot of the list, oldest dot first.
int findCaptureWith1(Board& board, int32_t color, Cell& out);

// Two new dots: out1 next to the dot A, out2 next to an older dot B; placing
// out2 captures.
int findCaptureWith2(Board& board, int32_t color, Cell& out1, Cell& out2);

// A chain of three new dots from the dot A: out1 captures, out2 is the middle
// one, out3 stands next to A.
int findCaptureWith3(Board& board, int32_t color, Cell& out1, Cell& out2, Cell& out3);
