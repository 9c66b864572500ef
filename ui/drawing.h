#pragma once

#include "board/board.h"
#include "platform/gdi.h"

// Draws the whole board into dc, which already holds the white background;
// runs the capture scan on the way.
void drawBoard(Board& board, CDC& dc);
void drawGrid(CDC& dc, int32_t cellSize, int32_t height, int32_t width);
void drawOutline(CDC& dc, Enclosure enclosure, int32_t cellSize);
