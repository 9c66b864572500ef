#pragma once

#include "board/board.h"
#include "platform/dock_chart.h"
#include "review/line_review.h"
#include "review/mistakes.h"

#include <string>
#include <vector>

// The graph of a reviewed line: each colour's chance as a solid line and its
// margin as a dashed one, scaled to the largest margin of the line, which
// the caption gives.
struct ReviewChart {
    std::vector<ChartLine> lines;
    std::string caption;
};
ReviewChart reviewChart(const std::vector<ReviewedPosition>& positions);

// The mistakes list: "ход 57: −38 %, лучше k12".
std::vector<std::string> mistakeEntries(const std::vector<Mistake>& mistakes, const Board& board);
