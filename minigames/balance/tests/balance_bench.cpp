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

#include <cstdlib>
#include <memory>
#include <string>

#include "app/window_loop.h"
#include "minigames/balance/game_manager.h"
#include "photo/screen_recorder.h"
#include "platform/core/engine.h"
#include "platform/store/settings_store.h"
#include "scenes/scene_control.h"
#include "tests/stage/performance_bench.h"

namespace {

using stage_test::HeadlessGame;

void BM_HeadlessPerformance(benchmark::State& state) {
  stage_test::HeadlessPerformance(state, "balance");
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
    HeadlessGame game;
    if (!game.Boot("balance-photo")) {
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
