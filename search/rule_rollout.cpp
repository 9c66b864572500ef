#include "search/rule_rollout.h"

#include "board/placement.h"
#include "board/rules.h"
#include "computer/move_selection.h"

#include <thread>

void boardFromPosition(const StrongPosition& position, Board& board) {
    initBoard(board);
    board.width = position.width;
    board.height = position.height;
    resetBoard(board);
    board.rule = position.rule;
    board.playerCount = position.playerCount;
    const bool hasStates = position.st.size() == position.color.size();
    const bool hasOutlines = position.isL.size() == position.color.size();
    for (int32_t x = 0; x < position.width; ++x) {
        for (int32_t y = 0; y < position.height; ++y) {
            const size_t i = static_cast<size_t>(x) * position.height + y;
            Cell& cell = board.grid[x][y];
            cell.color = position.color[i];
            if (hasStates) {
                cell.st = position.st[i];
            } else if (cell.color > 0) {
                cell.st = -1;
            } else if (cell.color < 0 || (isPlayable(board, x, y) && !position.open[i])) {
                cell.st = -5;
            }
            cell.isL = hasOutlines ? position.isL[i] : 0;
        }
    }
    if (position.emptyBase.size() == position.color.size()) {
        board.standard.emptyBase.assign(position.emptyBase.begin(), position.emptyBase.end());
    }
    for (const Cell& dot : position.dots) {
        board.dots[board.dotCount++] = dot;
    }
    board.moveCount = position.moveCount >= 0 ? position.moveCount : position.toMove - 1;
}

std::optional<int32_t> ruleBasedMove(const StrongPosition& position) {
    Board board;
    boardFromPosition(position, board);
    const int32_t dots = board.dotCount;
    computerMove(board);
    std::optional<int32_t> node;
    if (board.dotCount == dots + 1) {
        const Cell& dot = board.dots[board.dotCount - 1];
        node = dot.x * position.height + dot.y;
    }
    releaseBoard(board);
    return node;
}

Losses countLosses(const Board& board) {
    Losses losses;
    for (int32_t i = 0; i < board.dotCount; ++i) {
        const int32_t color = board.grid[board.dots[i].x][board.dots[i].y].color;
        if (color < 0 && color >= -4) {
            ++losses.lost[-color];
        }
    }
    return losses;
}

std::optional<double> rolloutGain(const StrongPosition& position, int32_t node, int32_t plies,
                                  const TimeControl& time) {
    Board board;
    boardFromPosition(position, board);
    const Losses before = countLosses(board);
    const int32_t own = position.toMove;
    placeDot(board, node / position.height, node % position.height, own);
    settleCaptures(board);
    bool cut = false;
    for (int32_t ply = 0; ply < plies; ++ply) {
        if (time.expired(0)) {
            cut = true;
            break;
        }
        const int32_t dots = board.dotCount;
        computerMove(board);
        if (board.dotCount != dots + 1) {
            break;
        }
        settleCaptures(board);
    }
    const Losses after = countLosses(board);
    releaseBoard(board);
    if (cut) {
        return std::nullopt;
    }
    double enemies = 0;
    for (int32_t c = 1; c <= position.playerCount; ++c) {
        if (c != own) {
            enemies += after.lost[c] - before.lost[c];
        }
    }
    if (position.playerCount > 2) {
        enemies /= position.playerCount - 1;
    }
    return enemies - (after.lost[own] - before.lost[own]);
}

std::vector<std::optional<double>> rolloutGains(const StrongPosition& position,
                                                const std::vector<int32_t>& candidates,
                                                int32_t plies, int32_t threads,
                                                const TimeControl& time) {
    const size_t count = candidates.size();
    std::vector<std::optional<double>> gains(count);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count && !time.expired(0); i = next++) {
            gains[i] = rolloutGain(position, candidates[i], plies, time);
        }
    };
    std::vector<std::thread> helpers;
    for (int32_t i = 1; i < threads; ++i) {
        helpers.emplace_back(work);
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    return gains;
}
