// What a Sing performance costs headless, with the automatic player tapping every card through the
// interface (tests/stage/performance_bench.h): 60 is the hardest level (a card every three beats,
// four dancers, 30 s), 49 the final show (jury, trophy).
#include <benchmark/benchmark.h>

#include "tests/stage/performance_bench.h"

namespace {

void BM_HeadlessPerformance(benchmark::State& state) {
  stage_test::HeadlessPerformance(state, "sing");
}
BENCHMARK(BM_HeadlessPerformance)->Arg(60)->Arg(49)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
