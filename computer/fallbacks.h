#pragma once

#include "board/board.h"

// Puts a dot of color on the first free node of the 3 x 3 blocks around the
// dots of the list, newest dot first; 0 when there is none.
int placeNearRecent(Board& board, int32_t color);

// Puts a dot of color on the first node accepted by a scan of two quadrants
// from the middle of the grid; 0 when the scan finds none.
int placeFromCentre(Board& board, int32_t color);
