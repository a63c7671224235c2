// What a Boxing performance costs, headless, with the automatic player (tests/stage/
// performance_bench.h): 59 is the hardest level (the last location's final show: five buttons, the
// quickest bag and punches, 30 s), 5 the first (three buttons, hints, 20 s).
#include <benchmark/benchmark.h>

#include "tests/stage/performance_bench.h"

namespace {

void BM_HeadlessPerformance(benchmark::State& state) {
  stage_test::HeadlessPerformance(state, "boxing");
}
BENCHMARK(BM_HeadlessPerformance)->Arg(59)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
