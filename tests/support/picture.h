#pragma once

#include "board/board.h"

#include <initializer_list>
#include <string_view>

// Places dots from an ASCII picture whose top-left character is node (left, top):
// 'x' red (1), 'o' blue (2), 'g' green (3), 'k' black (4), anything else empty.
// Dots go on row by row, left to right, with placeDot and the picture's colours.
void placePicture(Board& board, int32_t left, int32_t top,
                  std::initializer_list<std::string_view> rows);

// Every node whose go mark is set.
int countFillMarks(const Board& board);
