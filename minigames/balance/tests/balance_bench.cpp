// What a Balance performance costs:
//   BM_HeadlessPerformance/L  the automatic player plays level index L from the scene change to the
//                             result popup, headless (no renderer), at the console's 1/60 s step;
//                             sim_s_per_wall_s is how many seconds of the game run in one second
//                             (0: practice with five glasses, 7: a show, 56: practice with seven
//                             glasses at the hardest tuning)
//   BM_StagePhotoCapture      the photo service's capture of the stage photo, 1080x1920, through
//                             Camera::offscreenRenderer on the off-screen GL driver: the
//                             main-thread time of one capture (render, read back, picture, sprite)
// ENCORE_DATA_DIR, when set, points both at another copy of the game's data.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "app/window_loop.h"
#include "minigames/balance/game_manager.h"
#include "photo/screen_recorder.h"
#include "platform/core/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_actions.h"
#include "scenes/game_state_popup.h"
#include "scenes/scene_control.h"
#include "stage/auto_player.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

fs::path DataDir(const char* what) {
  return fs::temp_directory_path() /
         ("encore-balance-bench-" + std::string(what) + "-" + std::to_string(::getpid()));
}

// A game past its start-up scene, on a fresh data folder.
struct Game {
  std::unique_ptr<engine::Engine> engine;
  fs::path data;
  std::string error;

  bool Boot(const char* what) {
    data = DataDir(what);
    fs::remove_all(data);
    GameOptions o;
    // ENCORE_DATA_DIR plays another copy of the game's data (say, scenes written another way).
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

void BM_HeadlessPerformance(benchmark::State& state) {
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
BENCHMARK(BM_HeadlessPerformance)
    ->Arg(0)
    ->Arg(7)
    ->Arg(56)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Last: it installs the renderer's camera hook, which a headless game must not have.
void BM_StagePhotoCapture(benchmark::State& state) {
  std::string error;
  std::unique_ptr<OffscreenGl> gl = OffscreenGl::Create(&error);
  if (!gl) {
    state.SkipWithError(("no GL ES 3 context: " + error).c_str());
    return;
  }
  {
    Game game;
    if (!game.Boot("photo")) {
      state.SkipWithError(("no game: " + game.error).c_str());
      return;
    }
    game.engine->settings().SetInt("level", 2);
    SceneControl::instance->GetScene(true);
    if (game.RunUntil([] { return Balance::GameManager::isGameStart; }, 10.0) < 0) {
      state.SkipWithError("the performance did not start");
      return;
    }
    ScreenRecorder* recorder = ScreenRecorder::instance;
    Balance::GameManager* gm = Balance::GameManager::instance;
    if (!recorder || !gm || !gm->Camera || !engine::Camera::offscreenRenderer) {
      state.SkipWithError("no photo service, stage camera or camera hook");
      return;
    }
    recorder->Camera = gm->Camera;
    // The first capture makes the target, uploads the stage and paints its pictures.
    recorder->CaptureScreenshot(false);
    recorder->Update(0);
    for (auto _ : state) {
      recorder->CaptureScreenshot(false);
      recorder->Update(0);  // the capture happens on the recorder's frame
      benchmark::DoNotOptimize(recorder->screenShotSprite.get());
    }
    const std::shared_ptr<engine::Texture>& shot = recorder->screenShot;
    state.counters["width"] = shot ? shot->width : 0;
    state.counters["height"] = shot ? shot->height : 0;
  }
  gl.reset();
}
BENCHMARK(BM_StagePhotoCapture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
