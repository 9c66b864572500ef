#pragma once

#include "board/board.h"

// Result codes of computerMove.
constexpr int kNoMove = 0;
constexpr int kOwnTriple = 11;
constexpr int kOpponentTriple = 12;
constexpr int kOwnPair = 21;
constexpr int kOpponentPair = 22;

// Places one dot for the colour to move; the caller holds sole use of the board
// and guarantees playerCount >= 1. Returns 1 or a result code after placing a
// dot, kNoMove (with moveCount one lower) when no node was left.
int computerMove(Board& board);
