#include "board/score.h"

std::string scoreLine(const Board& board) {
    if (board.playerCount > 2) {
        return "не умею такое считать...";
    }
    int lostRed = 0;
    int lostBlue = 0;
    for (int32_t i = 0; i < board.dotCount; ++i) {
        const Cell& dot = board.dots[i];
        const int32_t color = board.grid[dot.x][dot.y].color;
        lostRed += color == -1;
        lostBlue += color == -2;
    }
    if (lostRed == 0 && lostBlue == 0) {
        return "ничья пока :)";
    }
    std::string counts(" ");
    counts.append(std::to_string(lostBlue)).append(" : ").append(std::to_string(lostRed));
    if (lostRed < lostBlue) {
        return counts + "  красные ведут";
    }
    if (lostRed > lostBlue) {
        return counts + "  синие ведут";
    }
    return "боевая ничья!";
}
