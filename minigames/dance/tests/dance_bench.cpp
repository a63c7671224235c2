// What a Dance performance costs, headless, with the automatic player (tests/stage/
// performance_bench.h): 58 is the hardest level (the last location's show: 36 arrows at 600
// pixels a second), 4 the first (twelve arrows, the tutorial hand).
#include <benchmark/benchmark.h>

#include "tests/stage/performance_bench.h"

namespace {

void BM_HeadlessPerformance(benchmark::State& state) {
  stage_test::HeadlessPerformance(state, "dance");
}
BENCHMARK(BM_HeadlessPerformance)->Arg(58)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
