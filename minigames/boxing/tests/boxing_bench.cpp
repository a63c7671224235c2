// What a Boxing performance costs:
//   BM_BoxingPerformance/L  the automatic player plays level index L from the scene change to the
//                           result popup, headless (no renderer), at the console's 1/60 s step;
//                           sim_s_per_wall_s is how many seconds of the game run in one second
//                           (59: the last location's final show, the hardest tuning, five buttons;
//                           5: the first location's practice)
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

void BM_BoxingPerformance(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / ("encore-boxing-bench-" + std::to_string(::getpid()));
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
  for (int i = 0; i < 60; ++i) game->Tick(kFrame);  // the start-up fade to the menu
  stage::SetAutoPlay(*game, stage::BotStyle::kWin);
  const int level = static_cast<int>(state.range(0));

  // One performance from the scene change to the result; returns the frames it took (-1: none).
  auto perform = [&]() -> long {
    game->settings().SetInt("level", level);
    SceneControl::instance->GetScene(true);
    for (long frames = 1; frames * kFrame <= 60.0; ++frames) {
      game->Tick(kFrame);
      if (GameStatePopup* popup = SceneControl::instance->openPopup()) {
        game->Destroy(popup->gameObject());
        game->Tick(kFrame);
        return frames;
      }
    }
    return -1;
  };
  // Untimed first: the sounds are made once per process, on first play.
  perform();
  double simulated = 0;
  long won = 0, performances = 0;
  for (auto _ : state) {
    const long frames = perform();
    if (frames < 0) {
      state.SkipWithError("the performance never came to its result");
      break;
    }
    simulated += static_cast<double>(frames) * kFrame;
    ++performances;
    won += SceneControl::instance->isWin ? 1 : 0;
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["won"] = performances > 0 ? static_cast<double>(won) / static_cast<double>(performances) : 0.0;
  game.reset();
  std::error_code ec;
  fs::remove_all(data, ec);
}
BENCHMARK(BM_BoxingPerformance)->Arg(59)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
