// What a Piano performance costs, headless, with the automatic player (tests/stage/
// performance_bench.h): 57 is the hardest level (the last location's show: seven keys, a key every
// 1.5 beats, 30 s), 3 the first (five keys, hints).
#include <benchmark/benchmark.h>

#include "tests/stage/performance_bench.h"

namespace {

void BM_HeadlessPerformance(benchmark::State& state) {
  stage_test::HeadlessPerformance(state, "piano");
}
BENCHMARK(BM_HeadlessPerformance)->Arg(57)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
