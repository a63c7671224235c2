// What a frame of the game costs, on SDL's off-screen driver (Mesa llvmpipe without a display),
// for the two busiest screens: /0 the menu with its level map (the most interface), /1 a level
// with the level bar and hearts over the stage (the most 3D):
//   BM_Update               Engine::Tick of one 1/60 s frame
//   BM_RenderSubmit         the SceneRenderer walk and its draw calls for that frame into a
//                           540x960 target (the GPU's own work is waited for outside the timing)
//   BM_RenderFinished       the same, waiting for the GPU: the whole frame on this machine
//   BM_PhotoReadBack        the level's camera into 1080x1920 and back into memory (the photo)
//   BM_ScreenshotReadBack   the whole frame at 1080x1920 and back (console screenshot)
//   BM_StartupToFirstFrame  GL context, renderer, font, game, start-up scene, first frame drawn
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/window_loop.h"
#include "art/art_assets.h"
#include "platform/components/camera.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::vector<const char*>> kScreens = {
    {"start", "advance 2.5"},
    {"start", "advance 2.5", "call SceneControl GetScene true", "advance 2.5"},
};

fs::path DataDir(const char* what) {
  return fs::temp_directory_path() /
         ("encore-bench-" + std::string(what) + "-" + std::to_string(::getpid()));
}

// One GL context and one game on a screen, shared by the frame benchmarks.
struct Level {
  size_t screen = 1;
  std::unique_ptr<OffscreenGl> gl;
  std::unique_ptr<engine::gfx::RenderTarget> window;  // stands in for a 540x960 game window
  std::ostringstream out, err;
  std::unique_ptr<Console> console;
  std::string error;

  bool Reset() {
    console.reset();
    fs::remove_all(DataDir("level"));
    GameOptions options;
    options.gameData = ENCORE_TEST_DATA_DIR;
    options.dataDir = DataDir("level");
    options.seed = 7;
    console = std::make_unique<Console>(options, out, err);
    // The stage's models and pictures, where the game does not register them yet.
    console->Execute("store get level");
    if (auto m = console->game()->assets().FindMesh("performer"); !m || !m->data)
      art::RegisterArt(console->game()->assets());
    for (const char* line : kScreens[screen])
      if (console->Execute(line) != Console::kGoOn) {
        error = std::string(line) + ": " + err.str();
        return false;
      }
    return true;
  }
  engine::Engine& game() { return *console->game(); }
};

std::unique_ptr<Level> g_level;

Level* SharedLevel(benchmark::State& state) {
  const size_t screen = static_cast<size_t>(state.range(0));
  if (g_level && g_level->screen != screen) {
    g_level->screen = screen;
    if (!g_level->Reset()) {
      state.SkipWithError(("no screen: " + g_level->error).c_str());
      return nullptr;
    }
  }
  if (!g_level) {
    g_level = std::make_unique<Level>();
    g_level->screen = screen;
    g_level->gl = OffscreenGl::Create(&g_level->error);
    if (g_level->gl)
      g_level->window = engine::gfx::RenderTarget::Create(540, 960, 4, &g_level->error);
    if (!g_level->window || !g_level->Reset()) {
      state.SkipWithError(("no level screen: " + g_level->error).c_str());
      g_level.reset();
      return nullptr;
    }
  }
  return g_level.get();
}

void Counters(benchmark::State& state, const engine::present::PresentStats& s) {
  state.counters["draw_calls"] = s.gpu.draw_calls;
  state.counters["triangles"] = s.gpu.triangles;
  state.counters["images"] = s.images;
  state.counters["texts"] = s.texts;
  state.counters["meshes"] = s.meshes + s.skinnedMeshes;
}

void BM_Update(benchmark::State& state) {
  Level* level = SharedLevel(state);
  if (!level) return;
  long frames = 0;
  for (auto _ : state) {
    level->game().Tick(1.0 / 60);
    // Stay on the same screen: the performance ends after a while.
    if (++frames % 600 == 0) {
      state.PauseTiming();
      level->Reset();
      state.ResumeTiming();
    }
  }
  level->Reset();
}
BENCHMARK(BM_Update)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RenderSubmit(benchmark::State& state) {
  Level* level = SharedLevel(state);
  if (!level) return;
  engine::present::SceneRenderer& scene = *level->gl->scene;
  scene.Render(level->game(), level->window.get());  // uploads and glyphs before the timing
  for (auto _ : state) {
    scene.Render(level->game(), level->window.get());
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  Counters(state, scene.stats());
}
BENCHMARK(BM_RenderSubmit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RenderFinished(benchmark::State& state) {
  Level* level = SharedLevel(state);
  if (!level) return;
  engine::present::SceneRenderer& scene = *level->gl->scene;
  scene.Render(level->game(), level->window.get());
  for (auto _ : state) {
    scene.Render(level->game(), level->window.get());
    glFinish();
  }
  Counters(state, scene.stats());
}
BENCHMARK(BM_RenderFinished)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PhotoReadBack(benchmark::State& state) {
  Level* level = SharedLevel(state);
  if (!level) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    state.SkipWithError("the level has no camera");
    return;
  }
  engine::Image photo;
  std::string error;
  for (auto _ : state) {
    if (!level->gl->scene->CaptureCamera(*camera, 1080, 1920, &photo, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(photo.pixels.data());
  }
}
BENCHMARK(BM_PhotoReadBack)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScreenshotReadBack(benchmark::State& state) {
  Level* level = SharedLevel(state);
  if (!level) return;
  engine::Image shot;
  std::string error;
  for (auto _ : state) {
    if (!level->gl->scene->CaptureFrame(level->game(), 1080, 1920, &shot, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(shot.pixels.data());
  }
}
BENCHMARK(BM_ScreenshotReadBack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Last: one game per process at a time, so the shared level goes first.
void BM_StartupToFirstFrame(benchmark::State& state) {
  g_level.reset();
  for (auto _ : state) {
    std::string error;
    auto gl = OffscreenGl::Create(&error);
    if (!gl) {
      state.SkipWithError(error.c_str());
      return;
    }
    fs::remove_all(DataDir("startup"));
    GameOptions options;
    options.gameData = ENCORE_TEST_DATA_DIR;
    options.dataDir = DataDir("startup");
    options.seed = 7;
    auto game = CreateGame(options, &error);
    if (!game || !game->LoadSceneNow(0, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    game->Tick(1.0 / 60);
    auto window = engine::gfx::RenderTarget::Create(540, 960, 4, &error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
    gl->scene->Render(*game, window.get());
    glFinish();
    state.PauseTiming();
    game.reset();
    window.reset();
    gl.reset();
    state.ResumeTiming();
  }
  fs::remove_all(DataDir("startup"));
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_level.reset();
  fs::remove_all(DataDir("level"));
  return 0;
}
