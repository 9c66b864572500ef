#include "search/strong_computer.h"

#include "board/game_end.h"
#include "board/placement.h"
#include "board/rules.h"
#include "search/playout_board.h"
#include "search/playout_policy.h"
#include "search/rule_rollout.h"
#include "search/uct_search.h"
#include "search/worker_count.h"

#include <algorithm>
#include <chrono>

struct StrongComputer::State {
    PlayoutBoard root;
    // The last search and the position it searched, for the next move to
    // take over the subtree of the dots played since.
    std::unique_ptr<UCTSearch> search;
    StrongPosition searched;
};

StrongPosition takePosition(const Board& board) {
    StrongPosition position;
    position.width = board.width;
    position.height = board.height;
    position.playerCount = board.playerCount;
    position.rule = board.rule;
    position.toMove = board.playerCount >= 1 ? colorToMove(board) : 0;
    const size_t nodes = static_cast<size_t>(board.width) * board.height;
    position.color.resize(nodes);
    position.open.resize(nodes);
    position.st.resize(nodes);
    position.isL.resize(nodes);
    if (board.standard.emptyBase.size() == nodes) {
        position.emptyBase.assign(board.standard.emptyBase.begin(), board.standard.emptyBase.end());
    }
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

using Clock = std::chrono::steady_clock;

// Share of the thinking time the tree gets before the look-ahead with the
// rule-based computer checks its best moves; the tree has the rest of the
// time again once the look-ahead is done.
constexpr int32_t kTreeFirstPercent = 60;
// The look-ahead must be done by then: one rule-based dot can take tens of
// milliseconds, and the stop is checked between dots.
constexpr int32_t kLookAheadEndPercent = 85;
// What the search leaves of the budget for the caller: placing and settling
// the dot and the copies round the search.
constexpr int32_t kAnswerMarginMs = 3;
constexpr int32_t kLeastAnswerPercent = 93;
constexpr int32_t kTreeMoves = 6;
constexpr int32_t kLookAheadPlies = 8;
// From this budget on the tree decides alone under the game's own rule too.
// The look-ahead's one line of rule-based play models the rule-based
// opponent: at 100 ms it still beats that opponent by more (10 of 10 against
// 8 of 10 on one core), but against a strong engine at 200 ms the tree alone
// won 8 of 20 twice where the look-ahead won 3 of 20.
constexpr int32_t kTreeAloneMs = 200;

// The point share percent of the budget after start; nothing without a budget.
std::optional<Clock::time_point> budgetPoint(Clock::time_point start, const StrongLimits& limits,
                                             int32_t percent) {
    if (limits.thinkMs <= 0) {
        return std::nullopt;
    }
    return start + std::chrono::microseconds(int64_t{limits.thinkMs} * 10 * percent);
}

// When the search answers: the budget less the caller's margin.
std::optional<Clock::time_point> answerPoint(Clock::time_point start, const StrongLimits& limits) {
    if (limits.thinkMs <= 0) {
        return std::nullopt;
    }
    const int64_t us = std::max(int64_t{limits.thinkMs} * 10 * kLeastAnswerPercent,
                                (int64_t{limits.thinkMs} - kAnswerMarginMs) * 1000);
    return start + std::chrono::microseconds(us);
}

// The look-ahead's best gain, and of the moves that reach it the one the
// tree ranks first.
int32_t bestOfBoth(const std::vector<int32_t>& candidates,
                   const std::vector<std::optional<double>>& gains,
                   const std::vector<int32_t>& treeRanking) {
    const auto rank = [&](int32_t move) {
        const auto at = std::find(treeRanking.begin(), treeRanking.end(), move);
        return at - treeRanking.begin();
    };
    int32_t best = -1;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (!gains[i]) {
            continue;
        }
        if (best < 0 || *gains[i] > *gains[best] ||
            (*gains[i] == *gains[best] && rank(candidates[i]) < rank(candidates[best]))) {
            best = static_cast<int32_t>(i);
        }
    }
    if (best >= 0) {
        return candidates[best];
    }
    return treeRanking.empty() ? -1 : treeRanking.front();
}

// The dots played since the searched position, as nodes; empty when the
// position does not follow from it.
std::vector<int32_t> dotsSince(const StrongPosition& searched, const StrongPosition& position) {
    const size_t known = searched.dots.size();
    if (searched.width != position.width || searched.height != position.height ||
        searched.rule != position.rule || searched.playerCount != position.playerCount ||
        known >= position.dots.size() ||
        !std::equal(searched.dots.begin(), searched.dots.end(), position.dots.begin(),
                    [](const Cell& a, const Cell& b) {
                        return a.x == b.x && a.y == b.y && a.color == b.color;
                    })) {
        return {};
    }
    std::vector<int32_t> moves;
    for (size_t i = known; i < position.dots.size(); ++i) {
        moves.push_back(position.dots[i].x * position.height + position.dots[i].y);
    }
    return moves;
}

} // namespace

int32_t StrongComputer::searchAndLookAhead(const StrongPosition& position,
                                           const StrongLimits& limits,
                                           const std::atomic<bool>& stop,
                                           std::chrono::steady_clock::time_point start) {
    const PlayoutBoard& root = state_->root;
    state_->search = std::make_unique<UCTSearch>(
        root, position.playerCount, static_cast<int8_t>(position.toMove), limits,
        state_->search.get(), dotsSince(state_->searched, position));
    state_->searched = position;
    UCTSearch& search = *state_->search;
    // The rule-based computer knows only the game's own rule: under another,
    // and in a long think, the tree has the whole time to itself.
    if (position.rule != CaptureRule::Orvane || limits.thinkMs >= kTreeAloneMs) {
        return search.run(TimeControl(answerPoint(start, limits), limits.maxPlayouts, stop));
    }
    // Step 1. The rule-based computer's own choice, then the tree ranks the moves.
    const std::optional<int32_t> ruleBased = ruleBasedMove(position);
    if (search.run(TimeControl(budgetPoint(start, limits, kTreeFirstPercent), limits.maxPlayouts,
                               stop)) < 0) {
        return -1;
    }
    // Step 2. The tree's best moves and the rule-based computer's.
    std::vector<int32_t> candidates = search.rankedMoves(kTreeMoves);
    if (ruleBased && root.canTakeDot(*ruleBased) &&
        std::find(candidates.begin(), candidates.end(), *ruleBased) == candidates.end()) {
        candidates.push_back(*ruleBased);
    }
    // Step 3. Each played out by the rule-based computer on a copy of the game.
    const std::vector<std::optional<double>> gains =
        rolloutGains(position, candidates, kLookAheadPlies, workerCount(limits),
                     TimeControl(budgetPoint(start, limits, kLookAheadEndPercent), 0, stop));
    // Step 4. The rest of the time to the tree, which then ranks the moves
    // the look-ahead finds equal.
    if (limits.thinkMs > 0) {
        search.run(TimeControl(answerPoint(start, limits), 0, stop));
    }
    return bestOfBoth(candidates, gains, search.rankedMoves(root.freeCount()));
}

StrongComputer::StrongComputer() : state_(std::make_unique<State>()) {}

StrongComputer::~StrongComputer() = default;

bool StrongComputer::loadRoot(const StrongPosition& position) {
    const int32_t players = position.playerCount;
    const size_t nodes = static_cast<size_t>(position.width) * position.height;
    if (players < 1 || players > PlayoutBoard::kMaxColors || position.toMove < 1 ||
        position.toMove > players || position.width < 3 || position.height < 3 ||
        position.width > kMaxFieldSize + 2 || position.height > kMaxFieldSize + 2 ||
        position.color.size() != nodes || position.open.size() != nodes) {
        return false;
    }
    state_->root.load(position);
    return state_->root.freeCount() > 0;
}

Analysis StrongComputer::analyze(const StrongPosition& position, const StrongLimits& limits,
                                 const std::atomic<bool>& stop, int32_t count) {
    const auto start = Clock::now();
    if (!startAnalysis(position, limits)) {
        return {};
    }
    state_->search->run(TimeControl(answerPoint(start, limits), limits.maxPlayouts, stop));
    return analysisSoFar(count);
}

void StrongComputer::analyzeUntilStopped(const StrongPosition& position, const StrongLimits& limits,
                                         const std::atomic<bool>& stop, int32_t count,
                                         int32_t sliceMs,
                                         const std::function<void(const Analysis&)>& report) {
    if (!startAnalysis(position, limits)) {
        return;
    }
    UCTSearch& search = *state_->search;
    // Slices of one tree: each run goes on where the last one ended.
    while (!stop) {
        const int64_t before = search.playouts();
        search.run(TimeControl(sliceMs, 0, stop));
        report(analysisSoFar(count));
        // A full tree or a board with nothing left to play: no slice adds to it.
        if (search.playouts() == before) {
            return;
        }
    }
}

bool StrongComputer::startAnalysis(const StrongPosition& position, const StrongLimits& limits) {
    if (!loadRoot(position) || position.playerCount < 2) {
        return false;
    }
    state_->search = std::make_unique<UCTSearch>(
        state_->root, position.playerCount, static_cast<int8_t>(position.toMove), limits,
        state_->search.get(), dotsSince(state_->searched, position));
    state_->searched = position;
    return true;
}

int32_t StrongComputer::keptVisits() const {
    return state_->search ? state_->search->keptVisits() : 0;
}

Analysis StrongComputer::analysisSoFar(int32_t count) const {
    const UCTSearch& search = *state_->search;
    Analysis analysis;
    analysis.playouts = search.playouts();
    for (const UCTSearch::RootCandidate& candidate : search.rootCandidates(count)) {
        analysis.candidates.push_back({state_->root.xOf(candidate.node),
                                       state_->root.yOf(candidate.node), candidate.visits,
                                       candidate.value, candidate.margin});
    }
    return analysis;
}

std::optional<StrongMove> StrongComputer::chooseMove(const StrongPosition& position,
                                                     const StrongLimits& limits,
                                                     const std::atomic<bool>& stop) {
    const auto start = Clock::now();
    const int32_t players = position.playerCount;
    if (!loadRoot(position)) {
        return std::nullopt;
    }
    PlayoutBoard& root = state_->root;
    const int8_t color = static_cast<int8_t>(position.toMove);
    int32_t node = -1;
    if (root.freeCount() == 1) {
        // The one free node is the move: nothing to think over.
        node = root.freeAt(0);
    } else if (players == 1) {
        // Alone on the board nothing can be won or lost: fill near the dots.
        PlayoutBoard scratch = root;
        std::vector<Candidate> candidates;
        listCandidates(root, color, players, scratch, candidates);
        node = candidates.front().node;
    } else {
        node = searchAndLookAhead(position, limits, stop, start);
    }
    if (node < 0 || !root.canTakeDot(node)) {
        node = root.freeAt(0);
    }
    return StrongMove{root.xOf(node), root.yOf(node)};
}

std::optional<StrongMove> placeStrongMove(Board& board, StrongComputer& computer,
                                          const StrongLimits& limits,
                                          const std::atomic<bool>& stop) {
    if (gameOver(board)) {
        return std::nullopt;
    }
    const StrongPosition position = takePosition(board);
    const std::optional<StrongMove> move = computer.chooseMove(position, limits, stop);
    if (!move || !placeDot(board, move->x, move->y, position.toMove)) {
        return std::nullopt;
    }
    settleCaptures(board);
    return move;
}
