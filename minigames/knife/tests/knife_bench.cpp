// What a Knife performance costs headless, with the automatic player dragging the board through
// the screen (tests/stage/performance_bench.h): 62 is the hardest level (fourteen knives, the
// fastest throws, markers reaching in to the figure's body), 17 a show with the jury. Most of a
// frame is the engine's walk over every live component (collecting them, each one's active check
// up its parents), the physics step and the pointer raycasts of the bot's drag; each performance
// also loads its scene, copies a template per knife and marker, takes the photo and banks the
// result in the settings store, whose file sync dominates the wall time unless TMPDIR is a memory
// disk.
#include <benchmark/benchmark.h>

#include "tests/stage/performance_bench.h"

namespace {

void BM_HeadlessPerformance(benchmark::State& state) {
  stage_test::HeadlessPerformance(state, "knife");
}
BENCHMARK(BM_HeadlessPerformance)->Arg(62)->Arg(17)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
