#pragma once

#include "board/board.h"
#include "record/game_record.h"
#include "record/position_value.h"
#include "search/strong_computer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One position of a record's line, from the start: the node it is, the move
// into it, and its value when it has been reviewed.
struct ReviewedPosition {
    int32_t node = GameRecord::kStart;
    std::optional<RecordMove> move; // none for the start
    std::optional<PositionValue> value;
};

// The start and every node of the record's line, with the values it holds.
std::vector<ReviewedPosition> lineReview(const GameRecord& record);

// The positions of the line, from the start, for the search. The caller holds
// sole use of both: the board walks the line and comes back to where it stood.
std::vector<StrongPosition> linePositions(GameRecord& record, Board& board);

// A position's value as its analysis of every move has it: the mean of the
// moves' chances and margins by their visits, with the most visited move as
// the computer's. That move's own chance is the best of many estimates and
// flatters the colour to move by more than the mean understates it, with
// larger steps from one position to the next (bench/review_values.cpp,
// README "Analysis"). None when the search had nothing to think over.
std::optional<PositionValue> valueOfAnalysis(const StrongPosition& position,
                                             const Analysis& analysis);

// Thinks about each position in turn for limits.thinkMs (or its playouts) on
// one search, whose tree a position reads for the next; `progress` gets the
// number done after each. A stop ends the review: the positions not thought
// about have no value.
std::vector<std::optional<PositionValue>>
reviewPositions(const std::vector<StrongPosition>& positions, StrongComputer& computer,
                const StrongLimits& limits, const std::atomic<bool>& stop,
                const std::function<void(int32_t done)>& progress);
