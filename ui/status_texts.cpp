#include "ui/status_texts.h"

std::string turnText(const Board& board, bool strongReplyThinking) {
    const bool thinking = (board.pending != 0 && board.vsComputer != 0) || strongReplyThinking;
    return thinking ? "Думаю..." : "Можно ставить.";
}

std::string nodeLine(const Board& board, int32_t x, int32_t y) {
    int32_t cellX = x;
    int32_t cellY = y;
    if (x >= board.width || y >= board.height) {
        cellX = board.width - 1;
        cellY = board.height - 1;
    } else if (x < 0 || y < 0) {
        cellX = 0;
        cellY = 0;
    }
    const Cell& cell = board.grid[cellX][cellY];
    return std::to_string(x) + ":" + std::to_string(y) + " st: " + std::to_string(cell.st) +
           " color: " + std::to_string(cell.color) + " isL: " + std::to_string(cell.isL) +
           " Go: " + std::to_string(cell.go);
}
