#include "board/capture.h"
#include "board/placement.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A game of random dots of two colours, settled after every dot, up to `dots` dots.
void playRandomGame(Board& board, int32_t dots, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> column(1, board.width - 2);
    std::uniform_int_distribution<int32_t> row(1, board.height - 2);
    while (board.dotCount < dots) {
        if (placeDot(board, column(random), row(random), colorToMove(board))) {
            scanCaptures(board);
        }
    }
}

void BM_ScanCapturesCrowded(benchmark::State& state) {
    Board board;
    initBoard(board);
    playRandomGame(board, static_cast<int32_t>(state.range(0)), 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scanCaptures(board));
    }
    state.counters["enclosures"] = board.enclosureCount;
    releaseBoard(board);
}
BENCHMARK(BM_ScanCapturesCrowded)->Arg(200)->Arg(400)->Arg(700);

// A what-if test on every live dot of a crowded board, as the computer's searches run it.
void BM_TryCaptureWhatIfEveryDot(benchmark::State& state) {
    Board board;
    initBoard(board);
    playRandomGame(board, static_cast<int32_t>(state.range(0)), 11);
    int64_t tests = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < board.dotCount; ++i) {
            const Cell& dot = board.dots[i];
            if (board.grid[dot.x][dot.y].color > 0) {
                benchmark::DoNotOptimize(tryCapture(board, dot.x, dot.y, 0));
                ++tests;
            }
        }
    }
    state.SetItemsProcessed(tests);
    releaseBoard(board);
}
BENCHMARK(BM_TryCaptureWhatIfEveryDot)->Arg(200)->Arg(400)->Arg(700);

} // namespace

BENCHMARK_MAIN();
