#pragma once

#include "board/board.h"
#include "platform/gdi.h"

// Draws the whole board into dc, which already holds the white background,
// with node (x, y) at pixel (x * cell, y * cell); runs the capture scan on the
// way. At the game's own cell size on a plain screen the picture is the
// original one; at other scales the dots, pens and marker keep its
// proportions, and captured dots are drawn hollow.
void drawBoard(Board& board, CDC& dc, int32_t cell);
void drawGrid(CDC& dc, int32_t cellSize, int32_t height, int32_t width);
void drawOutline(CDC& dc, Enclosure enclosure, int32_t cellSize);
