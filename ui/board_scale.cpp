#include "ui/board_scale.h"

#include <algorithm>

namespace {

// The nearest node to a pixel along one axis; halfway goes up, as the
// board's own snapping does.
int32_t nearestNode(int32_t pixel, int32_t cell) {
    const int32_t remainder = pixel % cell;
    if (remainder < cell / 2) {
        return (pixel - remainder) / cell;
    }
    return (pixel - remainder + cell) / cell;
}

} // namespace

int32_t fittingCell(const Board& board, int32_t width, int32_t height) {
    if (board.width <= 0 || board.height <= 0) {
        return kCellSize;
    }
    const int32_t cell = std::min(width / board.width, height / board.height);
    return std::max(kCellStep, cell - cell % kCellStep);
}

CPoint ownScalePoint(CPoint point, int32_t cell) {
    if (cell == kCellSize) {
        return point;
    }
    return {nearestNode(point.x, cell) * kCellSize, nearestNode(point.y, cell) * kCellSize};
}
