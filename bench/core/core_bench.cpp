// Per-frame cost of the engine core under load, and the cost of loading the start-up scene.
#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace {

class Ticker : public engine::Component {
 public:
  void Beat() {}
  static void Reflect(engine::TypeBuilder<Ticker>& t) { t.Method("Beat", &Ticker::Beat); }
};

// 10 000 live tweens (endless yoyo moves) and 10 000 scheduled calls pending far in the future.
void BM_FrameWithTweensAndScheduledCalls(benchmark::State& state) {
  RegisterAllTypes();
  engine::TypeRegistry::Get().Add<Ticker>("Bench.Ticker");
  engine::Engine game({});
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* o = game.CreateObject("o" + std::to_string(i));
    auto* t = o->AddComponent<Ticker>();
    engine::animate::Move(o, {1, 2, 3}, 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
    t->Invoke("Beat", 1e6f);
  }
  game.Tick(1.0 / 60.0);
  for (auto _ : state) game.Tick(1.0 / 60.0);
  state.counters["tweens"] = game.tweens().Count();
  state.counters["pending_calls"] = static_cast<double>(game.scheduler().PendingCount());
}
BENCHMARK(BM_FrameWithTweensAndScheduledCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LoadStartupScene(benchmark::State& state) {
  GameOptions o;
  o.gameData = ENCORE_BENCH_DATA_DIR;
  for (auto _ : state) {
    std::string error;
    auto game = CreateGame(o, &error);
    if (!game || !game->LoadSceneNow(0, &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(game->LiveObjectCount());
  }
}
BENCHMARK(BM_LoadStartupScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
