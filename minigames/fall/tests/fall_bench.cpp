// What a Fall performance costs:
//   BM_HeadlessPerformance/L  the automatic player plays level index L from the scene change to the
//                             result popup, headless (tests/stage/performance_bench.h); 7 is the
//                             first show, 61 the hardest level (30 s of the strongest, quickest gusts)
#include <benchmark/benchmark.h>

#include "tests/stage/performance_bench.h"

namespace {

void BM_HeadlessPerformance(benchmark::State& state) {
  stage_test::HeadlessPerformance(state, "fall");
}
BENCHMARK(BM_HeadlessPerformance)
    ->Arg(7)
    ->Arg(61)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
