#pragma once

#include "search/playout_board.h"
#include "search/random.h"

#include <cstdint>
#include <vector>

// A node worth a dot: free, and in no area that some colour already
// cuts off from the edge (filling one's own area wastes the dot, entering an
// enemy's loses it).
bool isSensible(PlayoutBoard& board, int32_t node, int32_t players);

// The nodes a playout draws its quiet dots from: the free ones in the box
// round the board's dots, a few nodes wider all round (round the middle on an
// empty board), so that the playout stays where the fights are instead of
// scattering its dots over the whole field.
std::vector<int32_t> playoutArea(const PlayoutBoard& board);

// The next dot of a playout for color, or -1 when no sensible node is found:
// the game is then taken as settled. With a pool (the area's nodes not drawn
// yet), the quiet dots are drawn from it, each node once, and the playout
// ends when it is used up. Without the tactical steps (captures, ladders,
// answers to the newest dot) every dot is a quiet one.
int32_t choosePlayoutMove(PlayoutBoard& board, int8_t color, int32_t players, Random& random,
                          std::vector<int32_t>* pool = nullptr, bool tactical = true);

// Plays a playout from the board's position, mover first, for at most
// maxMoves dots; onMove(node, color) hears each dot. Returns the dots played.
// Each dot takes the tactical steps with the chance tacticalPercent in 100.
template <typename OnMove>
int32_t runPlayout(PlayoutBoard& board, int8_t mover, int32_t players, int32_t maxMoves,
                   Random& random, OnMove&& onMove, std::vector<int32_t>* pool = nullptr,
                   int32_t tacticalPercent = 100) {
    int32_t played = 0;
    while (played < maxMoves) {
        const bool tactical = tacticalPercent >= 100 || random.below(100) < tacticalPercent;
        const int32_t move = choosePlayoutMove(board, mover, players, random, pool, tactical);
        if (move < 0) {
            break;
        }
        board.play(move, mover);
        onMove(move, mover);
        ++played;
        mover = static_cast<int8_t>(mover % players + 1);
    }
    return played;
}

struct Candidate {
    int32_t node = 0;
    float prior = 0.5f;       // expected reward of the move before any playout
    float priorWeight = 10.f; // how many playouts that expectation is worth
    int32_t saves = 0;        // the rival's capture a dot here forestalls, in dots
    int32_t takes = 0;        // enemy dots a dot here captures at once
};

// The moves a tree node offers for color, most promising first; scratch is a
// board the function may overwrite for what-if dots.
void listCandidates(PlayoutBoard& board, int8_t color, int32_t players, PlayoutBoard& scratch,
                    std::vector<Candidate>& out);
