#include "positions.h"

#include "board/capture.h"
#include "board/placement.h"
#include "computer/move_selection.h"

#include <random>

namespace {

Position snapshot(const Board& board) {
    Position position;
    position.dots.assign(board.dots.begin(), board.dots.begin() + board.dotCount);
    position.playerCount = board.playerCount;
    position.moveCount = board.moveCount;
    return position;
}

bool placeRandom(Board& board, std::mt19937& random) {
    std::uniform_int_distribution<int32_t> offset(-3, 3);
    std::uniform_int_distribution<int32_t> anyX(1, board.width - 2);
    std::uniform_int_distribution<int32_t> anyY(1, board.height - 2);
    for (int attempt = 0; attempt < 400; ++attempt) {
        int32_t x = anyX(random);
        int32_t y = anyY(random);
        if (board.dotCount > 0 && attempt < 100) {
            const Cell last = board.dots[board.dotCount - 1];
            x = last.x + offset(random);
            y = last.y + offset(random);
        }
        if (placeDot(board, x, y, colorToMove(board))) {
            scanCaptures(board);
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::vector<Position>> recordGames(Source source, int32_t players,
                                               const std::vector<int32_t>& targets,
                                               uint32_t firstSeed, int seeds) {
    std::vector<std::vector<Position>> byTarget(targets.size());
    for (int s = 0; s < seeds; ++s) {
        std::mt19937 random(firstSeed + static_cast<uint32_t>(s));
        Board board;
        initBoard(board);
        board.playerCount = players;
        size_t next = 0;
        bool human = true;
        while (next < targets.size()) {
            const int32_t dots = board.dotCount;
            if (source == Source::RandomHuman && human) {
                placeRandom(board, random);
            } else {
                computerMove(board);
                if (board.dotCount == dots + 1) {
                    scanCaptures(board);
                }
            }
            human = !human;
            const bool stuck = board.dotCount == dots && (source == Source::SelfPlay || human);
            while (next < targets.size() && (board.dotCount >= targets[next] || stuck)) {
                byTarget[next++].push_back(snapshot(board));
            }
        }
        releaseBoard(board);
    }
    return byTarget;
}

void replay(const Position& position, Board& board) {
    initBoard(board);
    board.playerCount = position.playerCount;
    for (const Cell& dot : position.dots) {
        placeDot(board, dot.x, dot.y, dot.color);
        scanCaptures(board);
    }
    board.moveCount = position.moveCount;
}
