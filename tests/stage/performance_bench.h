// The headless cost of a mini-game's performance, written once for every mini-game's benchmark:
// the automatic player (playing to win) plays level index L from the scene change to the result
// popup at the console's 1/60 s step; sim_s_per_wall_s is how many seconds of the game run in one
// second of the machine. One untimed performance goes first: sounds are made once per process, on
// first play.
//
//   void BM_HeadlessPerformance(benchmark::State& state) {
//     stage_test::HeadlessPerformance(state, "piano");
//   }
//   BENCHMARK(BM_HeadlessPerformance)->Arg(57)->Unit(benchmark::kMillisecond)->UseRealTime();
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "stage/auto_player.h"
#include "tests/stage/headless_game.h"

namespace stage_test {

inline void HeadlessPerformance(benchmark::State& state, const std::string& what, double limit = 60.0) {
  HeadlessGame game;
  if (!game.Boot(what + "-bench")) {
    state.SkipWithError(("no game: " + game.error).c_str());
    return;
  }
  stage::SetAutoPlay(*game.engine, stage::BotStyle::kWin);
  const int level = static_cast<int>(state.range(0));
  game.PlayToResult(level, limit);
  game.LeaveResult();
  double simulated = 0;
  long performances = 0;
  for (auto _ : state) {
    const long frames = game.PlayToResult(level, limit);
    if (frames < 0) {
      state.SkipWithError("the performance never came to its result");
      return;
    }
    simulated += static_cast<double>(frames) * HeadlessGame::kFrame;
    ++performances;
    state.PauseTiming();
    game.LeaveResult();
    state.ResumeTiming();
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["sim_s_per_performance"] =
      performances > 0 ? simulated / static_cast<double>(performances) : 0.0;
}

}  // namespace stage_test
