#pragma once

#include "search/playout_board.h"

#include "search/playout_policy.h"

#include <cstdint>
#include <deque>
#include <vector>

// Reads forcing sequences between two colours: the attacker plays only dots
// that threaten a capture, the defender answers each at a threatened node or
// with a capture of its own. A chain run along a wall that the attacker
// closes in the end (a ladder) is read to that end, which a few thousand
// playouts cannot do. The reading is optimistic for the attacker: the
// defender's counter-threats are not tried.
class LadderReader {
public:
    // Dots the reader may place in all; a reading that runs out of them
    // counts as no capture.
    explicit LadderReader(int32_t dotBudget) : budget_(dotBudget) {}

    // With the attacker to move after the defender's newest dot `head`: does
    // forcing play round it capture at least `least` of the defender's dots?
    bool attackerCaptures(const PlayoutBoard& board, int8_t attacker, int8_t defender, int32_t head,
                          int32_t least);

    // The attacker's dot on `move` has just been played: does it start a
    // forcing sequence that captures at least `least` dots?
    bool threatCaptures(const PlayoutBoard& board, int8_t attacker, int8_t defender, int32_t move,
                        int32_t least);

private:
    struct Sides {
        int8_t attacker;
        int8_t defender;
        int32_t least;
    };
    bool attackerMoves(PlayoutBoard& board, const Sides& sides, int32_t head, int32_t lastThreat,
                       int32_t depth);
    bool defenderAnswers(PlayoutBoard& board, const Sides& sides, int32_t move, int32_t head,
                         int32_t depth);
    PlayoutBoard& boardAt(int32_t depth);

    int32_t budget_;
    int32_t mostPlies_ = 0;
    std::deque<PlayoutBoard> boards_; // one per ply of the reading; a deque keeps them in place
};

// Two players: the candidates whose weight a reading of their ladders changes,
// re-weighed. A save whose chain the rival still takes by forcing play is worth
// little (each dot run on is one more lost); a threat that forces a capture is
// worth much.
std::vector<Candidate> weighLadders(const PlayoutBoard& board, int8_t color,
                                    const std::vector<Candidate>& candidates);
