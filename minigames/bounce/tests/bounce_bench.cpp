// What a Bounce performance costs:
//   BM_BouncePerformance/L  the automatic player plays level index L from the scene change to the
//                           result popup, headless, at the console's 1/60 s step; sim_s_per_wall_s
//                           is how many seconds of the game run in one second of the machine
//                           (55: the hardest, practice, the fastest flights and the tightest catch;
//                           28: a show, with the jury)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/store/settings_store.h"
#include "scenes/game_state_popup.h"
#include "scenes/scene_control.h"
#include "stage/auto_player.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

// One performance of `level` to its result: the frames it took, or -1 when it never ended.
long Perform(engine::Engine& game, int level) {
  game.settings().SetInt("level", level);
  SceneControl::instance->GetScene(true);
  for (long frames = 1; frames * kFrame < 80; ++frames) {
    game.Tick(kFrame);
    if (GameStatePopup* popup = SceneControl::instance->openPopup()) {
      // Put the result away (it lives on the persistent overlay), ready for the next one.
      engine::GameObject* copy = popup->gameObject();
      while (copy->parent() && copy->parent() != SceneControl::instance->CanvasUI) copy = copy->parent();
      game.Destroy(copy);
      game.Tick(kFrame);
      return frames;
    }
  }
  return -1;
}

void BM_BouncePerformance(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / ("encore-bounce-bench-" + std::to_string(::getpid()));
  fs::remove_all(data);
  GameOptions o;
  o.gameData = ENCORE_TEST_DATA_DIR;
  o.dataDir = data;
  o.seed = 7;
  std::string error;
  std::unique_ptr<engine::Engine> game = CreateGame(o, &error);
  if (!game || !game->LoadSceneNow(0, &error)) {
    state.SkipWithError(("no game: " + error).c_str());
    return;
  }
  for (int i = 0; i < 60; ++i) game->Tick(kFrame);  // the start-up fade
  stage::SetAutoPlay(*game, stage::BotStyle::kWin);
  const int level = static_cast<int>(state.range(0));
  // One untimed performance first: the sounds and music are made once per process, on first play.
  Perform(*game, level);
  double simulated = 0;
  for (auto _ : state) {
    const long frames = Perform(*game, level);
    if (frames < 0) {
      state.SkipWithError("the performance never came to its result");
      break;
    }
    simulated += static_cast<double>(frames) * kFrame;
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["won"] = SceneControl::instance->isWin ? 1 : 0;
  game.reset();
  std::error_code ec;
  fs::remove_all(data, ec);
}
BENCHMARK(BM_BouncePerformance)->Arg(55)->Arg(28)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
