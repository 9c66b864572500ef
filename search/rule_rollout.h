#pragma once

#include "board/board.h"
#include "search/strong_computer.h"
#include "search/time_control.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

// Deterministic look-ahead with the rule-based computer: a first dot, then the
// rule-based computer plays every colour for a number of dots on a copy of
// the real Board. The rule-based computer is the baseline the strong one has
// to beat, and on the same board it answers exactly as it will in the game.

// Sets up board (freshly initialised or released) as the position.
void boardFromPosition(const StrongPosition& position, Board& board);

// The node the rule-based computer would play, or nothing.
std::optional<int32_t> ruleBasedMove(const StrongPosition& position);

// Dots lost by each colour, indexed by colour 1..4.
struct Losses {
    int32_t lost[5] = {};
};

Losses countLosses(const Board& board);

// What colour toMove gains by playing node (x-major index) and then `plies`
// rule-based dots: enemy dots lost less own dots lost, from the position on.
// Nothing when time runs out first.
std::optional<double> rolloutGain(const StrongPosition& position, int32_t node, int32_t plies,
                                  const TimeControl& time);

// The gain of each candidate, looked at by `threads` workers until time runs
// out; nothing for a candidate not looked at in full.
std::vector<std::optional<double>> rolloutGains(const StrongPosition& position,
                                                const std::vector<int32_t>& candidates,
                                                int32_t plies, int32_t threads,
                                                const TimeControl& time);
