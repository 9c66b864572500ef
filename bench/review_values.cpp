// How a review's values lean towards the colour to move: a saved game's line
// reviewed as the window reviews it, each position valued two ways, the most
// visited move's own chance and the mean of every move's by visits. A value
// without lean is the same on red's turns and on blue's, and moves little
// from one position to the next.
//
//   orvane_review_values GAME.sgf MS THREADS

#include "review/line_review.h"
#include "sgf/game_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Lean {
    double red[3] = {0, 0, 0}; // red's chance summed by the colour to move
    int count[3] = {0, 0, 0};
    double steps = 0; // |red's chance - the position before's|
    int stepCount = 0;
    double last = -1;

    void add(int32_t toMove, double redChance) {
        red[toMove] += redChance;
        ++count[toMove];
        if (last >= 0) {
            steps += std::fabs(redChance - last);
            ++stepCount;
        }
        last = redChance;
    }
    double turnLean() const { return red[1] / count[1] - red[2] / count[2]; }
    double meanStep() const { return steps / stepCount; }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s GAME.sgf MS THREADS\n", argv[0]);
        return 2;
    }
    Board board;
    initBoard(board);
    GameRecord record;
    if (const auto error = sgf::loadGame(argv[1], board, &record)) {
        std::fprintf(stderr, "%s does not open\n", argv[1]);
        return 1;
    }
    const std::vector<StrongPosition> positions = linePositions(record, board);
    StrongLimits limits;
    limits.thinkMs = std::atoi(argv[2]);
    limits.threads = std::atoi(argv[3]);
    const std::atomic<bool> stop{false};
    StrongComputer computer;
    Lean best;
    Lean mean;
    int64_t playouts = 0;
    int valued = 0;
    for (const StrongPosition& position : positions) {
        const Analysis analysis = computer.analyze(position, limits, stop, INT32_MAX);
        const std::optional<PositionValue> value = valueOfAnalysis(position, analysis);
        if (!value || position.playerCount != 2) {
            continue;
        }
        const bool red = position.toMove == 1;
        const double bestChance = analysis.candidates.front().value;
        best.add(position.toMove, red ? bestChance : 1 - bestChance);
        mean.add(position.toMove, red ? value->value : 1 - value->value);
        playouts += analysis.playouts;
        ++valued;
    }
    if (best.count[1] == 0 || best.count[2] == 0 || best.stepCount == 0) {
        std::fprintf(stderr, "too few positions of two players\n");
        return 1;
    }
    std::printf("%d positions, %lld playouts a position\n", valued,
                static_cast<long long>(playouts / valued));
    std::printf("red's chance on red's turns less on blue's: most visited move %+.1f, mean "
                "%+.1f points\n",
                100 * best.turnLean(), 100 * mean.turnLean());
    std::printf("its step from one position to the next: most visited move %.1f, mean %.1f "
                "points\n",
                100 * best.meanStep(), 100 * mean.meanStep());
    releaseBoard(board);
    return 0;
}
