#include "positions.h"

#include "computer/move_selection.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <tuple>

namespace {

const std::vector<int32_t> kTargets = {50, 200, 400, 700};
constexpr int kSeeds = 6;

// Positions are recorded once per source and player count, outside the timing.
const std::vector<std::vector<Position>>& positionsFor(Source source, int32_t players) {
    static std::map<std::pair<Source, int32_t>, std::vector<std::vector<Position>>> cache;
    const auto key = std::make_pair(source, players);
    auto found = cache.find(key);
    if (found == cache.end()) {
        found = cache.emplace(key, recordGames(source, players, kTargets, 7000, kSeeds)).first;
    }
    return found->second;
}

long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One computerMove on every position of a class; reports the median and the
// worst of the single-move times.
void computerMoveTimes(benchmark::State& state) {
    const auto source = static_cast<Source>(state.range(0));
    const auto players = static_cast<int32_t>(state.range(1));
    const auto targetIndex = static_cast<size_t>(state.range(2));
    const std::vector<Position>& positions = positionsFor(source, players)[targetIndex];
    std::vector<double> times;
    int32_t dots = 0;
    for (auto _ : state) {
        double total = 0;
        for (const Position& position : positions) {
            Board board;
            replay(position, board);
            dots = std::max<int32_t>(dots, board.dotCount);
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(computerMove(board));
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            times.push_back(elapsed.count());
            total += elapsed.count();
            releaseBoard(board);
        }
        state.SetIterationTime(total);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    state.counters["worst_ms"] = times.back() * 1e3;
    state.counters["max_dots"] = dots;
    state.counters["peak_rss_kb"] = static_cast<double>(peakMemoryKb());
}

void positionClasses(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"random_human", "players", "dots_class"});
    for (const int source : {0, 1}) {
        for (const int players : {1, 2, 3, 4}) {
            for (size_t target = 0; target < kTargets.size(); ++target) {
                bench->Args({source, players, static_cast<int64_t>(target)});
            }
        }
    }
}

} // namespace

BENCHMARK(computerMoveTimes)
    ->Apply(positionClasses)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
