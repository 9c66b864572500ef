#pragma once

#include "board/board.h"

#include <cstdint>
#include <string>
#include <vector>

// Everything of a Board that a move or a what-if search may change, in a form
// that compares with ==. Dot-list entries at and above dotCount are left out:
// nothing reads them.
struct BoardState {
    std::vector<Cell> grid;
    std::vector<Cell> dots;
    std::vector<std::vector<Cell>> enclosurePaths;
    std::vector<int32_t> enclosureColors;
    int32_t dotCount = 0;
    int32_t moveCount = 0;

    bool operator==(const BoardState&) const = default;
};

BoardState captureState(const Board& board);

// The whole state as text, one line per dot, enclosure and non-empty node.
std::string describeBoard(const Board& board);

uint64_t fingerprint(const std::string& text);

// Nodes whose fields differ, for failure messages.
std::string describeDifference(const BoardState& expected, const BoardState& actual);
