#include "search/ladder_reader.h"

#include <algorithm>

namespace {

// A ladder's final loop shuts in the whole chain that ran, so threats are
// looked for in far larger areas than the playouts' quick check allows.
constexpr int32_t kLadderArea = 96;
// The reading deepens in steps, so that a short ladder is found before a
// long run that ends in the open eats the budget.
constexpr int32_t kPlySteps[] = {8, 16, 40};
// More answers than this is no ladder: the reading gives up.
constexpr size_t kMostAnswers = 3;
// Dots one position's reading may place: a few milliseconds on a full field.
constexpr int32_t kReadingDots = 600;

// The free nodes round each of the given nodes, without repeats.
std::vector<int32_t> freeAround(const PlayoutBoard& board, std::initializer_list<int32_t> centres) {
    std::vector<int32_t> out;
    for (const int32_t centre : centres) {
        for (int32_t k = 0; k < 8; ++k) {
            const int32_t node = centre + board.neighbourOffset(k);
            if (board.canTakeDot(node) && std::find(out.begin(), out.end(), node) == out.end()) {
                out.push_back(node);
            }
        }
    }
    return out;
}

} // namespace

PlayoutBoard& LadderReader::boardAt(int32_t depth) {
    while (static_cast<int32_t>(boards_.size()) <= depth) {
        boards_.emplace_back();
    }
    return boards_[depth];
}

bool LadderReader::attackerCaptures(const PlayoutBoard& board, int8_t attacker, int8_t defender,
                                    int32_t head, int32_t least) {
    PlayoutBoard& start = boardAt(0);
    for (const int32_t plies : kPlySteps) {
        start = board;
        mostPlies_ = plies;
        if (attackerMoves(start, Sides{attacker, defender, least}, head, head, 1)) {
            return true;
        }
    }
    return false;
}

bool LadderReader::threatCaptures(const PlayoutBoard& board, int8_t attacker, int8_t defender,
                                  int32_t move, int32_t least) {
    PlayoutBoard& start = boardAt(0);
    for (const int32_t plies : kPlySteps) {
        start = board;
        mostPlies_ = plies;
        if (defenderAnswers(start, Sides{attacker, defender, least}, move, move, 1)) {
            return true;
        }
    }
    return false;
}

bool LadderReader::attackerMoves(PlayoutBoard& board, const Sides& sides, int32_t head,
                                 int32_t lastThreat, int32_t depth) {
    if (budget_ <= 0 || depth >= mostPlies_) {
        return false;
    }
    const std::vector<int32_t> near = freeAround(board, {head, lastThreat});
    PlayoutBoard& next = boardAt(depth);
    // Step 1. A capture at once ends the reading.
    for (const int32_t node : near) {
        if (board.shutsInAt(node, sides.attacker, kLadderArea) > 0) {
            next = board;
            next.play(node, sides.attacker);
            --budget_;
            if (next.gained(sides.attacker) - board.gained(sides.attacker) >= sides.least) {
                return true;
            }
        }
    }
    // Step 2. A dot beside the runner that threatens to close the loop.
    for (const int32_t node : freeAround(board, {head})) {
        if (budget_ <= 0) {
            return false;
        }
        if (board.threatsAfter(node, sides.attacker, node, kLadderArea) == 0 &&
            board.threatsAfter(node, sides.attacker, head, kLadderArea) == 0) {
            continue;
        }
        next = board;
        next.play(node, sides.attacker);
        --budget_;
        if (next.lost(sides.attacker) > board.lost(sides.attacker)) {
            continue;
        }
        if (defenderAnswers(next, sides, node, head, depth + 1)) {
            return true;
        }
    }
    return false;
}

bool LadderReader::defenderAnswers(PlayoutBoard& board, const Sides& sides, int32_t move,
                                   int32_t head, int32_t depth) {
    if (budget_ <= 0 || depth >= mostPlies_) {
        return false;
    }
    const std::vector<int32_t> near = freeAround(board, {move, head});
    std::vector<int32_t> answers;
    bool threatened = false;
    for (const int32_t node : near) {
        const bool threat = board.shutsInAt(node, sides.attacker, kLadderArea) > 0;
        threatened = threatened || threat;
        if (threat || board.shutsInAt(node, sides.defender, kLadderArea) > 0) {
            answers.push_back(node);
        }
    }
    if (!threatened || answers.size() > kMostAnswers) {
        return false;
    }
    PlayoutBoard& next = boardAt(depth);
    for (const int32_t answer : answers) {
        next = board;
        next.play(answer, sides.defender);
        --budget_;
        if (next.gained(sides.defender) > board.gained(sides.defender) ||
            !attackerMoves(next, sides, answer, move, depth + 1)) {
            return false;
        }
    }
    return true;
}

std::vector<Candidate> weighLadders(const PlayoutBoard& board, int8_t color,
                                    const std::vector<Candidate>& candidates) {
    const int8_t rival = static_cast<int8_t>(3 - color);
    PlayoutBoard probe = board;
    PlayoutBoard after = board;
    LadderReader reader(kReadingDots);
    std::vector<Candidate> changed;
    for (const Candidate& candidate : candidates) {
        const int32_t node = candidate.node;
        const bool threatens = candidate.saves == 0 && candidate.prior < 0.85f &&
                               probe.threatsAfter(node, color, node, kLadderArea) > 0;
        if (candidate.saves == 0 && !threatens) {
            continue;
        }
        after = board;
        after.play(node, color);
        if (after.lost(color) > board.lost(color) || after.gained(color) > board.gained(color)) {
            continue;
        }
        Candidate weighed = candidate;
        if (candidate.saves > 0 &&
            reader.attackerCaptures(after, rival, color, node, candidate.saves)) {
            weighed.prior = 0.3f;
            weighed.priorWeight = 40.f;
            changed.push_back(weighed);
        } else if (threatens && reader.threatCaptures(after, color, rival, node, 1)) {
            weighed.prior = 0.8f;
            weighed.priorWeight = 30.f;
            changed.push_back(weighed);
        }
    }
    return changed;
}
