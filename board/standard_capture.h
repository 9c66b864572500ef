#pragma once

#include "board/board.h"

#include <utility>
#include <vector>

// Settles the newest dot under the standard rule (docs/rules.md). Settling
// the same dot again changes nothing. 0 without a dot or a player.
int settleStandard(Board& board);

// A chain of nodes as a game file records it: the nodes in trace order.
using RecordedChain = std::vector<std::pair<int32_t, int32_t>>;

// Settles the newest dot by the capture chains that its file records, in
// place of the loops through it: each chain that is a closed chain of live
// dots of one colour encloses what a loop of the standard rule would. The
// number of chains that were no such chain (they change nothing).
int settleRecordedChains(Board& board, const std::vector<RecordedChain>& chains);

// Takes the dot on (x, y) out of the dot list and plays the rest again, each
// settled; dots whose node is then shut in leave the list too. The move
// counter is kept. 0 when no dot stands there.
int removeStandardDot(Board& board, int32_t x, int32_t y);

// Gives board the empty bases of its game, found by playing its dots again,
// each settled, on a board of its own (a game read back from its saved state).
void rebuildEmptyBases(Board& board);
