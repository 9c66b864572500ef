#pragma once

#include "board/board.h"

#include <string>

// The turn text of status pane 2; strongReplyThinking while the strong
// computer thinks over its reply, with pending already clear.
std::string turnText(const Board& board, bool strongReplyThinking);

// The node line of status pane 1 for the snapped column x and row y.
std::string nodeLine(const Board& board, int32_t x, int32_t y);
