// What the mini-games' benchmarks share: a game past its start-up scene on a fresh data folder,
// run at the console's 1/60 s step, and the headless performance measure
//
//   BM_HeadlessPerformance/L  the automatic player plays level index L from the scene change to
//                             the result popup, headless (no renderer); sim_s_per_wall_s is how
//                             many seconds of the game run in one second.
//
//   void BM_HeadlessPerformance(benchmark::State& state) { stage_bench::HeadlessPerformances(state); }
//   BENCHMARK(BM_HeadlessPerformance)->Arg(56)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
//
// ENCORE_DATA_DIR, when set, points the game at another copy of its data.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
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

namespace stage_bench {

namespace fs = std::filesystem;
inline constexpr double kFrame = 1.0 / 60.0;

struct Game {
  std::unique_ptr<engine::Engine> engine;
  fs::path data;
  std::string error;

  // `what` names the data folder (one per benchmark and process).
  bool Boot(const std::string& what) {
    data = fs::temp_directory_path() / ("encore-bench-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    GameOptions o;
    const char* other = std::getenv("ENCORE_DATA_DIR");
    o.gameData = other && *other ? fs::path(other) : fs::path(ENCORE_TEST_DATA_DIR);
    o.dataDir = data;
    o.seed = 7;
    engine = CreateGame(o, &error);
    if (!engine || !engine->LoadSceneNow(0, &error)) return false;
    Run(1.0);
    if (!SceneControl::instance) error = "no scene controller";
    return SceneControl::instance != nullptr;
  }
  ~Game() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  // Whole frames; returns how many ran.
  long Run(double seconds) {
    const long frames = static_cast<long>(seconds / kFrame + 0.5);
    for (long i = 0; i < frames; ++i) engine->Tick(kFrame);
    return frames;
  }
  // Frames until `done` (checked after each); -1 when it never held within `limit` seconds.
  template <class Done>
  long RunUntil(Done done, double limit) {
    for (long frames = 1; frames * kFrame <= limit; ++frames) {
      engine->Tick(kFrame);
      if (done()) return frames;
    }
    return -1;
  }
  // The popup's main button, then whatever advert follows it, closed as a player would.
  void LeaveResult() {
    if (GameStatePopup* popup = SceneControl::instance->openPopup()) popup->Button();
    Run(2.0);
    for (double t = 0; t < 15 && engine->Find("/AdsOverlay/Advert"); t += kFrame) {
      engine::GameObject* close = engine->Find("/AdsOverlay/Advert/Panel/Close");
      std::string ignored;
      if (close && close->activeInHierarchy()) engine::ui::Tap(*engine, close, &ignored);
      engine->Tick(kFrame);
    }
  }
};

// The body of BM_HeadlessPerformance: level index state.range(0), played by the bot to win.
inline void HeadlessPerformances(benchmark::State& state) {
  Game game;
  if (!game.Boot("headless")) {
    state.SkipWithError(("no game: " + game.error).c_str());
    return;
  }
  stage::SetAutoPlay(*game.engine, stage::BotStyle::kWin);
  const int level = static_cast<int>(state.range(0));
  // One untimed performance first: the music and sounds are made once per process, on first play.
  game.engine->settings().SetInt("level", level);
  SceneControl::instance->GetScene(true);
  game.RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, 60.0);
  game.LeaveResult();
  double simulated = 0;
  long performances = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.engine->settings().SetInt("level", level);
    state.ResumeTiming();
    SceneControl::instance->GetScene(true);
    const long frames =
        game.RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, 60.0);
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

}  // namespace stage_bench
