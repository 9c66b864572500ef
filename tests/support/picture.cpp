#include "support/picture.h"

#include "board/placement.h"

#include <gtest/gtest.h>

namespace {

int32_t colorOf(char symbol) {
    switch (symbol) {
    case 'x':
        return 1;
    case 'o':
        return 2;
    case 'g':
        return 3;
    case 'k':
        return 4;
    default:
        return 0;
    }
}

} // namespace

void placePicture(Board& board, int32_t left, int32_t top,
                  std::initializer_list<std::string_view> rows) {
    int32_t y = top;
    for (std::string_view row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            const int32_t color = colorOf(row[i]);
            const int32_t x = left + static_cast<int32_t>(i);
            if (color != 0) {
                EXPECT_EQ(placeDot(board, x, y, color), 1) << "at " << x << ',' << y;
            }
        }
        ++y;
    }
}

int countFillMarks(const Board& board) {
    int marks = 0;
    for (const Cell& cell : board.grid.cells()) {
        marks += cell.go != 0;
    }
    return marks;
}
