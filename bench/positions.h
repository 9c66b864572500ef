#pragma once

#include "board/board.h"

#include <cstdint>
#include <vector>

// A reproducible position: the dots in placement order, each settled by the
// capture scan when it is replayed, and the move counter at the end.
struct Position {
    std::vector<Cell> dots;
    int32_t playerCount = 2;
    int32_t moveCount = 0;
};

enum class Source { SelfPlay, RandomHuman };

// Positions of one game per seed, taken when the dot count first reaches each
// of the targets (or at the end of the game when it stops earlier). With
// RandomHuman every other dot is a random node near the last dots.
std::vector<std::vector<Position>> recordGames(Source source, int32_t players,
                                               const std::vector<int32_t>& targets,
                                               uint32_t firstSeed, int seeds);

void replay(const Position& position, Board& board);
