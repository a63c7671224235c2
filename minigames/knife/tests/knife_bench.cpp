// What a Knife performance costs headless, with the automatic player dragging the board through
// the screen (tests/stage/performance_bench.h): 62 is the hardest level (fourteen knives, the
// fastest throws, markers reaching in to the figure's body), 17 a show with the jury.
#include <benchmark/benchmark.h>

#include "tests/stage/performance_bench.h"

namespace {

void BM_HeadlessPerformance(benchmark::State& state) {
  stage_test::HeadlessPerformance(state, "knife");
}
BENCHMARK(BM_HeadlessPerformance)->Arg(62)->Arg(17)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
