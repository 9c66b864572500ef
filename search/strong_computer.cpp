#include "search/strong_computer.h"

#include "board/capture.h"
#include "board/placement.h"
#include "search/playout_board.h"
#include "search/playout_policy.h"
#include "search/uct_search.h"

struct StrongComputer::State {
    PlayoutBoard root;
};

StrongPosition takePosition(const Board& board) {
    StrongPosition position;
    position.width = board.width;
    position.height = board.height;
    position.playerCount = board.playerCount;
    position.toMove = board.playerCount >= 1 ? colorToMove(board) : 0;
    const size_t nodes = static_cast<size_t>(board.width) * board.height;
    position.color.resize(nodes);
    position.open.resize(nodes);
    position.st.resize(nodes);
    position.isL.resize(nodes);
    for (int32_t x = 0; x < board.width; ++x) {
        for (int32_t y = 0; y < board.height; ++y) {
            const Cell& cell = board.grid[x][y];
            const size_t i = static_cast<size_t>(x) * board.height + y;
            position.color[i] = static_cast<int8_t>(cell.color);
            position.st[i] = static_cast<int8_t>(cell.st);
            position.isL[i] = static_cast<uint8_t>(cell.isL);
            position.open[i] = isPlayable(board, x, y) && cell.color == 0 && cell.st == 0;
        }
    }
    position.dots.assign(board.dots.begin(), board.dots.begin() + board.dotCount);
    return position;
}

StrongComputer::StrongComputer() : state_(std::make_unique<State>()) {}

StrongComputer::~StrongComputer() = default;

std::optional<StrongMove> StrongComputer::chooseMove(const StrongPosition& position,
                                                     const StrongLimits& limits,
                                                     const std::atomic<bool>& stop) {
    const int32_t players = position.playerCount;
    if (players < 1 || players > PlayoutBoard::kMaxColors || position.toMove < 1 ||
        position.toMove > players) {
        return std::nullopt;
    }
    PlayoutBoard& root = state_->root;
    root.load(position);
    if (root.freeCount() == 0) {
        return std::nullopt;
    }
    const int8_t color = static_cast<int8_t>(position.toMove);
    int32_t node = -1;
    if (players == 1) {
        // Alone on the board nothing can be won or lost: fill near the dots.
        PlayoutBoard scratch = root;
        std::vector<Candidate> candidates;
        listCandidates(root, color, players, scratch, candidates);
        node = candidates.front().node;
    } else {
        UCTSearch search(root, players, color, limits);
        node = search.run(stop);
    }
    if (node < 0 || !position.open[node]) {
        node = root.freeAt(0);
    }
    return StrongMove{root.xOf(node), root.yOf(node)};
}

std::optional<StrongMove> placeStrongMove(Board& board, StrongComputer& computer,
                                          const StrongLimits& limits,
                                          const std::atomic<bool>& stop) {
    const StrongPosition position = takePosition(board);
    const std::optional<StrongMove> move = computer.chooseMove(position, limits, stop);
    if (!move || !placeDot(board, move->x, move->y, position.toMove)) {
        return std::nullopt;
    }
    scanCaptures(board);
    return move;
}
