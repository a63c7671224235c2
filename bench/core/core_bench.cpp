// Per-frame cost of the engine core under load, and the cost of loading the start-up scene.
//   BM_FrameWithTweensAndScheduledCalls/N  N endless tweens and N far-off scheduled calls
//   BM_ParticleFrames/R                    two fireworks (100 particles a second each, about 320
//                                          live): R=0 a headless frame, nobody reads the
//                                          particles; R=1 the particles read every frame, as the
//                                          renderer does
//   BM_EngineStep/N/T                      N objects in groups of ten under N/10 roots, each
//                                          with a component that updates and one that does not;
//                                          T=1: one object switched off and on every frame
//                                          (the kept tree is made again each frame)
//   BM_Instantiate/F                       one copy of a sing level's note card (19 objects);
//                                          F=1: its tree replaced before each copy, so every copy
//                                          composes it afresh (what each copy cost before a
//                                          template kept its composed form)
//   BM_ReloadLevelScene                    a level scene loaded over itself (its plan kept)
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "platform/animate/animate.h"
#include "platform/components/particle_system.h"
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

void BM_ParticleFrames(benchmark::State& state) {
  RegisterAllTypes();
  engine::Engine game({});
  const bool read = state.range(0) != 0;
  std::vector<engine::ParticleSystem*> effects;
  for (int i = 0; i < 2; ++i) {
    auto* ps = game.CreateObject("Firework" + std::to_string(i))->AddComponent<engine::ParticleSystem>();
    ps->startLifetime = 1.6f;
    ps->startSpeed = 9;
    ps->emissionRate = 100;
    ps->randomColor = true;
    ps->Play();
    effects.push_back(ps);
  }
  for (int f = 0; f < 240; ++f) game.Tick(1.0 / 60.0);
  double seen = 0;
  for (auto _ : state) {
    game.Tick(1.0 / 60.0);
    if (read)
      for (engine::ParticleSystem* ps : effects) seen += static_cast<double>(ps->particles().size());
  }
  benchmark::DoNotOptimize(seen);
  state.counters["particles"] = effects[0]->particleCount() + effects[1]->particleCount();
}
BENCHMARK(BM_ParticleFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

class Counter : public engine::Component {
 public:
  int updates = 0;
  void Update(float) override { ++updates; }
  static void Reflect(engine::TypeBuilder<Counter>&) {}
};
class Still : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<Still>&) {}
};

void BM_EngineStep(benchmark::State& state) {
  RegisterAllTypes();
  auto& types = engine::TypeRegistry::Get();
  if (!types.Find("Bench.Counter")) {
    types.Add<Counter>("Bench.Counter");
    types.Add<Still>("Bench.Still");
  }
  engine::Engine game({});
  const int n = static_cast<int>(state.range(0));
  const bool toggle = state.range(1) != 0;
  engine::GameObject* root = nullptr;
  for (int i = 0; i < n; ++i) {
    if (i % 10 == 0) root = game.CreateObject("group" + std::to_string(i / 10));
    engine::GameObject* o = game.CreateObject("o" + std::to_string(i), root);
    o->AddComponent<Counter>();
    o->AddComponent<Still>();
  }
  engine::GameObject* blinking = game.roots().front()->children().front().get();
  game.Tick(1.0 / 60.0);
  for (auto _ : state) {
    if (toggle) blinking->SetActive(!blinking->activeSelf());
    game.Tick(1.0 / 60.0);
  }
  state.counters["objects"] = static_cast<double>(game.LiveObjectCount());
}
BENCHMARK(BM_EngineStep)->Args({1000, 0})->Args({1000, 1})->Args({10000, 0})->Unit(benchmark::kMicrosecond);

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

constexpr int kSingLevel = 61;

std::unique_ptr<engine::Engine> BenchGame() {
  GameOptions o;
  o.gameData = ENCORE_BENCH_DATA_DIR;
  std::string error;
  auto game = CreateGame(o, &error);
  if (game && !game->LoadSceneList(&error)) game.reset();
  return game;
}

void BM_Instantiate(benchmark::State& state) {
  auto game = BenchGame();
  const std::filesystem::path file = game ? game->sceneList()[kSingLevel].file : std::filesystem::path();
  std::ifstream in(file);
  const engine::Json doc = engine::Json::parse(in, nullptr, false);
  if (!game || !doc.contains("templates") || !doc["templates"].contains("NoteCard")) {
    state.SkipWithError("no note card in the sing level");
    return;
  }
  engine::Prefab card;
  card.name = "NoteCard";
  card.sourceFile = file.string();
  card.partFolder = (file.parent_path() / "parts").string();
  card.object = doc["templates"]["NoteCard"];
  const bool fresh = state.range(0) != 0;
  engine::GameObject* holder = game->CreateObject("Holder");
  long copies = 0;
  for (auto _ : state) {
    if (fresh) card.object = doc["templates"]["NoteCard"];
    std::string error;
    if (!game->Instantiate(card, holder, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    if (++copies % 64 == 0) {
      state.PauseTiming();
      for (const auto& c : holder->children()) game->Destroy(c.get());
      game->Tick(1.0 / 60.0);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Instantiate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReloadLevelScene(benchmark::State& state) {
  auto game = BenchGame();
  std::string error;
  for (int i = 0; i < 2 && game; ++i)
    if (!game->LoadSceneNow(kSingLevel, &error)) game.reset();
  if (!game) {
    state.SkipWithError(("no sing level: " + error).c_str());
    return;
  }
  for (auto _ : state)
    if (!game->LoadSceneNow(kSingLevel, &error)) state.SkipWithError(error.c_str());
  state.counters["objects"] = static_cast<double>(game->LiveObjectCount());
}
BENCHMARK(BM_ReloadLevelScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
