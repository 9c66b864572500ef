/*
 * Lifts the newest dot; stacked trial dots must come off newest first.
 */
#include "computer/trial.h"

void takeBackTrial(Board& board, int32_t x, int32_t y) {
    Cell& node = board.grid[x][y];
    node.color = 0;
    node.st = 0;
    --board.dotCount;
    --board.moveCount;
}
