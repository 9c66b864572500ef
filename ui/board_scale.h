#pragma once

#include "board/board.h"
#include "platform/win_types.h"

// The board's scale in the window. Node (x, y) sits at window pixel
// (x * cell, y * cell). At the game's own cell size (kCellSize) the picture is
// the original one; cells grow and shrink in steps of a third of it, so that
// nodes, dots and pens stay on whole pixels.
constexpr int32_t kCellStep = kCellSize / 3;

// The largest cell, in steps, at which the board's grid fits width x height
// window pixels; one step when not even that fits.
int32_t fittingCell(const Board& board, int32_t width, int32_t height);

// A window pixel of the board drawn at `cell`, turned into the pixel of the same
// nearest node at the game's own cell size, which the board's snapping takes.
// At the own cell size the pixel is passed on unchanged.
CPoint ownScalePoint(CPoint point, int32_t cell);
