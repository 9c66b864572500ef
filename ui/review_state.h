#pragma once

#include "platform/dock_chart.h"
#include "platform/progress_dialog.h"
#include "platform/thread.h"
#include "record/position_value.h"
#include "search/strong_computer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// "оценить партию" of a window: the worker that thinks about each position
// of the line, its progress box, and the dock with the graph of the game.
struct ReviewState {
    std::unique_ptr<CWinThread> thread;
    // Ends the review; set under the board lock as the reply's stop is.
    std::atomic<bool> stop = false;
    // Positions done, for the bar; then the worker's end.
    std::atomic<int32_t> done = 0;
    std::atomic<bool> finished = false;

    // Set before the worker starts and only read while it runs: the line's
    // positions, their record nodes and the search's limits.
    std::vector<StrongPosition> positions;
    std::vector<int32_t> nodes;
    StrongLimits limits;
    // The record's version when the review began: another at its end means
    // the nodes are not those reviewed.
    uint64_t recordVersion = 0;
    // Written by the worker before it ends; read after it is joined.
    std::vector<std::optional<PositionValue>> values;

    CProgressDialog progress;
    CDockChart chart;
    // What the chart shows: the record's version it was drawn from, the
    // line's nodes by point, and the mistakes' moves by entry.
    uint64_t chartedVersion = UINT64_MAX;
    std::vector<int32_t> chartNodes;
    std::vector<int32_t> entryMoves;
    bool recordHasValues = false;
};
