#include "board/placement.h"

#include "board/standard_capture.h"

#include <algorithm>

namespace {

int32_t snapToNode(int32_t pixel, int32_t cellSize) {
    const int32_t remainder = pixel % cellSize;
    if (remainder < cellSize / 2) {
        return (pixel - remainder) / cellSize;
    }
    return (pixel - remainder + cellSize) / cellSize;
}

bool mayTakeDot(const Board& board, int32_t x, int32_t y) {
    if (!isPlayable(board, x, y)) {
        return false;
    }
    const Cell& node = board.grid[x][y];
    return node.color == 0 && node.st == 0;
}

bool pathHolds(const Enclosure& enclosure, int32_t x, int32_t y) {
    const auto end = enclosure.path.begin() + enclosure.length;
    return std::any_of(enclosure.path.begin(), end,
                       [&](const Cell& cell) { return cell.x == x && cell.y == y; });
}

void deleteEnclosure(Board& board, int32_t k) {
    for (int32_t j = k; j <= board.enclosureCount - 2; ++j) {
        Enclosure& next = board.enclosures[j + 1];
        assignEnclosure(board.enclosures[j], std::move(next.path), next.length, next.color);
        next.path = {};
    }
    if (k == board.enclosureCount - 1) {
        board.enclosures[k].path = {};
    }
    --board.enclosureCount;
}

} // namespace

int snapAndCheck(const Board& board, int32_t& x, int32_t& y, int snap) {
    if (snap) {
        x = snapToNode(x, board.cellSize);
        y = snapToNode(y, board.cellSize);
    }
    return mayTakeDot(board, x, y) ? 1 : 0;
}

int placeDot(Board& board, int32_t x, int32_t y, int32_t color) {
    if (!mayTakeDot(board, x, y)) {
        return 0;
    }
    Cell& entry = board.dots[board.dotCount];
    entry.x = x;
    entry.y = y;
    entry.color = color;
    entry.st = -1;
    ++board.dotCount;

    Cell& node = board.grid[x][y];
    node.color = color;
    node.st = -1;
    node.isL = 0;
    ++board.moveCount;
    return 1;
}

int removeDot(Board& board, int32_t x, int32_t y) {
    if (board.rule == CaptureRule::Standard) {
        return removeStandardDot(board, x, y);
    }
    if (mayTakeDot(board, x, y)) {
        return 0;
    }
    const auto begin = board.dots.begin();
    const auto end = begin + board.dotCount;
    const auto found =
        std::find_if(begin, end, [&](const Cell& dot) { return dot.x == x && dot.y == y; });
    if (found == end) {
        return 0;
    }
    for (int32_t k = 0; k < board.enclosureCount; ++k) {
        if (pathHolds(board.enclosures[k], x, y)) {
            deleteEnclosure(board, k);
            break;
        }
    }
    std::move(found + 1, end, found);
    --board.dotCount;

    Cell& node = board.grid[x][y];
    node.color = 0;
    node.st = 0;
    node.isL = 0;
    return 1;
}

int undoLastDot(Board& board) {
    const Cell& last = board.dots[board.dotCount - 1];
    Cell& node = board.grid[last.x][last.y];
    node.color = 0;
    node.st = 0;
    --board.dotCount;
    --board.moveCount;
    board.standard.settledDots = std::min(board.standard.settledDots, board.dotCount);
    return 1;
}

Cell lastDot(const Board& board) {
    return board.dots[board.dotCount - 1];
}

int assignEnclosure(Enclosure& target, std::vector<Cell>&& path, int32_t length, int32_t color) {
    target.path = std::move(path);
    target.length = length;
    target.color = color;
    return 1;
}
