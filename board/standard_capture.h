#pragma once

#include "board/board.h"

// Settles the newest dot under the standard rule (docs/rules.md). Settling
// the same dot again changes nothing. 0 without a dot or a player.
int settleStandard(Board& board);

// Takes the dot on (x, y) out of the dot list and plays the rest again, each
// settled; dots whose node is then shut in leave the list too. The move
// counter is kept. 0 when no dot stands there.
int removeStandardDot(Board& board, int32_t x, int32_t y);

// Gives board the empty bases of its game, found by playing its dots again,
// each settled, on a board of its own (a game read back from its saved state).
void rebuildEmptyBases(Board& board);
