#pragma once

#include "board/board.h"
#include "support/scratch_folder.h"

#include <string>

// The show dump of orvane-cli.
std::string dump(const Board& board);

// A Board set up by initBoard and released at the end.
struct FreshBoard {
    FreshBoard() { initBoard(board); }
    ~FreshBoard() { releaseBoard(board); }
    FreshBoard(const FreshBoard&) = delete;
    FreshBoard& operator=(const FreshBoard&) = delete;
    Board board;
};
