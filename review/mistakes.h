#pragma once

#include "review/line_review.h"

#include <cstdint>
#include <string>
#include <vector>

// A dot after which its colour's chance fell: by how much, and what the
// computer would have played instead.
struct Mistake {
    int32_t move = 0; // its number on the line, 1 for the first move
    int32_t colour = 0;
    float drop = 0.f; // of the chance, 0 to 1
    int32_t betterX = 0;
    int32_t betterY = 0;
};

// Smaller drops are the search's noise at a review's short thinks: at 0.3 s
// on two cores a position's value moves by 4 to 5 points from one position
// of a strong game to the next.
constexpr float kLeastMistake = 0.1f;

// The `most` largest drops of at least kLeastMistake, largest first (the
// earlier move first among equal ones). A drop runs from the position before
// the dot to the next one where its colour's chance is known: the next
// position with two players, the colour's next turn with three or four. A
// dot that was the computer's own choice is no mistake.
std::vector<Mistake> findMistakes(const std::vector<ReviewedPosition>& positions, size_t most);

// "ход 57: −38 %", with a true minus sign.
std::string mistakeText(const Mistake& mistake);
