#pragma once

#include "board/board.h"

// 1 when a dot of color on the free node (x, y) lets no capture follow at once:
// none through the live dots around the ten newest dots, and none by one dot
// of otherColor next to it. The board is left as it was found, save the
// direction codes of the capture tests.
int isSafePlacement(Board& board, int32_t color, int32_t x, int32_t y, int32_t otherColor);
