#include "search/reply_check.h"

#include <algorithm>

namespace {

// Enemy dots color takes less own dots it loses from before to after.
int32_t netGain(const PlayoutBoard& before, const PlayoutBoard& after, int8_t color) {
    return after.gained(color) - before.gained(color) - (after.lost(color) - before.lost(color));
}

// The most the colour gains with one dot: only a dot that may part the
// open area round it can close a loop.
int32_t bestCapture(const PlayoutBoard& board, int8_t color, PlayoutBoard& scratch) {
    int32_t best = 0;
    for (int32_t i = 0; i < board.freeCount(); ++i) {
        const int32_t node = board.freeAt(i);
        if (!board.mayCutOff(node, color)) {
            continue;
        }
        scratch = board;
        scratch.play(node, color);
        best = std::max(best, netGain(board, scratch, color));
    }
    return best;
}

} // namespace

std::vector<std::optional<double>> replyGains(const PlayoutBoard& root,
                                              const std::vector<int32_t>& candidates, int8_t color,
                                              int32_t players, const TimeControl& time) {
    const int8_t next = static_cast<int8_t>(color % players + 1);
    PlayoutBoard afterOwn = root;
    PlayoutBoard scratch = root;
    std::vector<std::optional<double>> gains(candidates.size());
    for (size_t i = 0; i < candidates.size() && !time.expired(0); ++i) {
        const int32_t node = candidates[i];
        afterOwn = root;
        afterOwn.play(node, color);
        gains[i] = netGain(root, afterOwn, color) - bestCapture(afterOwn, next, scratch);
    }
    return gains;
}
