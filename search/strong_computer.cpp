#include "search/strong_computer.h"

#include "board/capture.h"
#include "board/rules.h"
#include "board/placement.h"
#include "search/playout_board.h"
#include "search/playout_policy.h"
#include "search/rule_rollout.h"
#include "search/uct_search.h"

#include <algorithm>
#include <chrono>
#include <thread>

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
    position.moveCount = board.moveCount;
    return position;
}

namespace {

// Share of the thinking time the tree gets; the rest goes to the look-ahead
// with the rule-based computer over the tree's best moves.
constexpr int32_t kTreePercent = 40;
constexpr int32_t kTreeMoves = 6;
constexpr int32_t kLookAheadPlies = 8;

int32_t workerCount(const StrongLimits& limits) {
    if (limits.threads > 0) {
        return limits.threads;
    }
    return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

int32_t searchAndLookAhead(const StrongPosition& position, const PlayoutBoard& root,
                           const StrongLimits& limits, const std::atomic<bool>& stop) {
    const auto start = std::chrono::steady_clock::now();
    // Step 1. The tree ranks the moves.
    StrongLimits treeLimits = limits;
    if (limits.thinkMs > 0) {
        treeLimits.thinkMs = std::max(1, limits.thinkMs * kTreePercent / 100);
    }
    UCTSearch search(root, position.playerCount, static_cast<int8_t>(position.toMove), treeLimits);
    if (search.run(stop) < 0) {
        return -1;
    }
    // Step 2. The tree's best moves and the rule-based computer's own choice.
    std::vector<int32_t> candidates = search.rankedMoves(kTreeMoves);
    const std::optional<int32_t> ruleBased = ruleBasedMove(position);
    if (ruleBased && root.canTakeDot(*ruleBased) &&
        std::find(candidates.begin(), candidates.end(), *ruleBased) == candidates.end()) {
        candidates.push_back(*ruleBased);
    }
    // Step 3. Each played out by the rule-based computer on a copy of the game.
    int32_t remainingMs = 0;
    if (limits.thinkMs > 0) {
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        remainingMs = std::max<int32_t>(1, limits.thinkMs - static_cast<int32_t>(spent.count()));
    }
    const TimeControl time(remainingMs, 0, stop);
    return bestByRollout(position, candidates, kLookAheadPlies, workerCount(limits), time);
}

} // namespace

StrongComputer::StrongComputer() : state_(std::make_unique<State>()) {}

StrongComputer::~StrongComputer() = default;

std::optional<StrongMove> StrongComputer::chooseMove(const StrongPosition& position,
                                                     const StrongLimits& limits,
                                                     const std::atomic<bool>& stop) {
    const int32_t players = position.playerCount;
    const size_t nodes = static_cast<size_t>(position.width) * position.height;
    if (players < 1 || players > PlayoutBoard::kMaxColors || position.toMove < 1 ||
        position.toMove > players || position.width < 3 || position.height < 3 ||
        position.color.size() != nodes || position.open.size() != nodes) {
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
        node = searchAndLookAhead(position, root, limits, stop);
    }
    if (node < 0 || !root.canTakeDot(node)) {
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
    settleCaptures(board);
    return move;
}
