#pragma once

#include "board/board.h"

#include <string>

// The status-bar score line, UTF-8.
std::string scoreLine(const Board& board);
