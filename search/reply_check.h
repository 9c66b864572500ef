#pragma once

#include "search/playout_board.h"
#include "search/time_control.h"

#include <cstdint>
#include <optional>
#include <vector>

// A look-ahead of two dots on the playout board, which knows every rule: what
// the colour to move gains with a dot on each candidate, less the most that
// the next colour then takes with one dot of its own. The rule-based
// look-ahead's stand-in where that computer does not know the rule. Nothing
// for a candidate not looked at before time ran out.
std::vector<std::optional<double>> replyGains(const PlayoutBoard& root,
                                              const std::vector<int32_t>& candidates, int8_t color,
                                              int32_t players, const TimeControl& time);
