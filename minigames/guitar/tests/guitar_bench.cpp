// What a Guitar performance costs headless, with the automatic player swiping every arrow through
// the interface (tests/stage/performance_bench.h): 56 is the hardest level (an arrow a second,
// 30 s), 47 a show (jury).
#include "tests/stage/performance_bench.h"

namespace {

void BM_HeadlessPerformance(benchmark::State& state) {
  stage_test::HeadlessPerformance(state, "guitar");
}
BENCHMARK(BM_HeadlessPerformance)->Arg(56)->Arg(47)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
