#pragma once

#include "review/line_review.h"

#include <cstdint>
#include <optional>
#include <vector>

// A colour's value at a reviewed position: with two players both colours'
// follow from the mover's; with three or four only the mover's is known.
std::optional<float> valueFor(const ReviewedPosition& position, int32_t colour);
std::optional<float> marginFor(const ReviewedPosition& position, int32_t colour);

// A colour's chance and margin over the positions of the line, none where
// it is not known.
struct ColourLine {
    int32_t colour = 1;
    std::vector<std::optional<float>> values;
    std::vector<std::optional<float>> margins;
};

// Red's line when no position of the line has more than two players (blue's
// is its mirror), else every colour's that plays.
std::vector<ColourLine> colourLines(const std::vector<ReviewedPosition>& positions);
