#include "board/capture.h"
#include "board/placement.h"
#include "board/rules.h"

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

// A whole game of random dots on a square field of the given side under the
// standard rule, every dot settled: the cost per settled dot.
void BM_StandardRuleWholeGame(benchmark::State& state) {
    const auto side = static_cast<int32_t>(state.range(0));
    int64_t dots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Board board;
        initBoard(board);
        setField(board, side, side);
        setRule(board, CaptureRule::Standard);
        std::mt19937 random(5);
        std::uniform_int_distribution<int32_t> node(1, side);
        state.ResumeTiming();
        for (int32_t attempt = 0; attempt < 4 * side * side; ++attempt) {
            if (placeDot(board, node(random), node(random), colorToMove(board))) {
                settleCaptures(board);
                ++dots;
            }
        }
        state.PauseTiming();
        state.counters["enclosures"] = board.enclosureCount;
        releaseBoard(board);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(dots);
}
BENCHMARK(BM_StandardRuleWholeGame)->Arg(20)->Arg(39)->Arg(52);

} // namespace

BENCHMARK_MAIN();
