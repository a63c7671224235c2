// What a Fall performance costs:
//   BM_HeadlessPerformance/L  the automatic player plays level index L from the scene change to the
//                             result popup, headless (no renderer), at the console's 1/60 s step;
//                             sim_s_per_wall_s is how many seconds of the game run in one second
//                             (7: the first show, 61: the hardest, 30 s of the strongest gusts)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_actions.h"
#include "scenes/game_state_popup.h"
#include "scenes/scene_control.h"
#include "stage/auto_player.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

struct Game {
  std::unique_ptr<engine::Engine> engine;
  fs::path data = fs::temp_directory_path() / ("encore-fall-bench-" + std::to_string(::getpid()));
  std::string error;

  bool Boot() {
    fs::remove_all(data);
    GameOptions o;
    o.gameData = ENCORE_TEST_DATA_DIR;
    o.dataDir = data;
    o.seed = 7;
    engine = CreateGame(o, &error);
    if (!engine || !engine->LoadSceneNow(0, &error)) return false;
    for (int i = 0; i < 60; ++i) engine->Tick(kFrame);
    return SceneControl::instance != nullptr;
  }
  ~Game() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  // Frames until the result popup opens; -1 when it never did within a minute.
  long PlayToResult() {
    for (long frames = 1; frames * kFrame <= 60; ++frames) {
      engine->Tick(kFrame);
      if (SceneControl::instance->openPopup()) return frames;
    }
    return -1;
  }
  // The popup's main button, then whatever advert follows it, closed as a player would.
  void LeaveResult() {
    if (GameStatePopup* popup = SceneControl::instance->openPopup()) popup->Button();
    for (int i = 0; i < 120; ++i) engine->Tick(kFrame);
    for (double t = 0; t < 15 && engine->Find("/AdsOverlay/Advert"); t += kFrame) {
      engine::GameObject* close = engine->Find("/AdsOverlay/Advert/Panel/Close");
      std::string ignored;
      if (close && close->activeInHierarchy()) engine::ui::Tap(*engine, close, &ignored);
      engine->Tick(kFrame);
    }
  }
};

void BM_HeadlessPerformance(benchmark::State& state) {
  Game game;
  if (!game.Boot()) {
    state.SkipWithError(("no game: " + game.error).c_str());
    return;
  }
  stage::SetAutoPlay(*game.engine, stage::BotStyle::kWin);
  const int level = static_cast<int>(state.range(0));
  // One untimed performance first: the sounds are made once per process, on first play.
  game.engine->settings().SetInt("level", level);
  SceneControl::instance->GetScene(true);
  game.PlayToResult();
  game.LeaveResult();
  double simulated = 0;
  long performances = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.engine->settings().SetInt("level", level);
    state.ResumeTiming();
    SceneControl::instance->GetScene(true);
    const long frames = game.PlayToResult();
    if (frames < 0) {
      state.SkipWithError("the performance never came to its result");
      return;
    }
    simulated += frames * kFrame;
    ++performances;
    state.PauseTiming();
    game.LeaveResult();
    state.ResumeTiming();
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["sim_s_per_performance"] =
      performances > 0 ? simulated / static_cast<double>(performances) : 0.0;
}
BENCHMARK(BM_HeadlessPerformance)
    ->Arg(7)
    ->Arg(61)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
