// The browser's loop: the page's frame callback (requestAnimationFrame) runs one frame of the game
// at a time; the browser paces it. Each frame is reported to the page (Module.encoreFrame) with the
// time it took and the scene it showed, for the loading screen and the page's measurements.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <memory>
#include <ostream>
#include <string>

#include "app/render_scale.h"
#include "app/window_loop.h"
#include "platform/core/assets.h"
#include "platform/core/game_object.h"
#include "platform/image/image.h"
#include "platform/image/image_codec.h"
#include "platform/store/settings_store.h"

namespace {

struct WebRun {
  std::unique_ptr<WindowGame> game;
  std::string scene;
  // The canvas's resolution follows how fast frames come, unless the page pinned it to full.
  bool adaptive = true;
  RenderScale resolution;
  double lastStart = -1;  // when the last frame began (ms)
  double lastWork = 0;    // and how long the game's own work in it took
};

WebRun& Run() {
  static WebRun run;
  return run;
}

void OneFrame(void*) {
  WebRun& run = Run();
  if (!run.game) return;
  const double start = emscripten_get_now();
  const WindowGame::Turn turn = run.game->Frame();
  const double took = emscripten_get_now() - start;
  if (turn == WindowGame::Turn::kQuit) {
    emscripten_cancel_main_loop();
    return;
  }
  if (run.adaptive) {
    if (turn == WindowGame::Turn::kPlayed && run.lastStart >= 0) {
      const float scale = run.resolution.scale();
      // (A change starts a new window of frames by itself.)
      if (run.resolution.Frame(start - run.lastStart, run.lastWork) != scale)
        run.game->SetPixelScale(run.resolution.scale());
    } else {
      run.resolution.Restart();  // a pause is no frame's time
    }
  }
  // (The time since the last frame began is that frame's work and its wait.)
  run.lastStart = start;
  run.lastWork = took;
  const std::string scene = run.game->game().activeSceneName();
  const bool changed = scene != run.scene;
  if (changed) run.scene = scene;
  EM_ASM(
      {
        if (Module.encoreFrame) Module.encoreFrame($0, $1, $2 ? UTF8ToString($3) : null, $4, $5);
      },
      run.game->frames(), took, changed, run.scene.c_str(), turn == WindowGame::Turn::kPaused,
      run.resolution.scale());
}

// The game's star as the page's icon.
void SetPageIcon(engine::Engine& game) {
  const std::shared_ptr<engine::Texture> star = game.assets().FindTexture("star");
  const std::shared_ptr<const engine::Image> pixels = star ? star->Pixels() : nullptr;
  if (!pixels) return;
  const std::vector<std::uint8_t> png = engine::EncodePng(*pixels);
  if (png.empty()) return;
  EM_ASM(
      {
        const icon = document.getElementById('icon');
        if (!icon) return;
        icon.type = 'image/png';
        icon.href = URL.createObjectURL(new Blob([HEAPU8.slice($0, $0 + $1)], {type : 'image/png'}));
      },
      png.data(), png.size());
}

}  // namespace

int RunWindowGame(const GameOptions& options, const WindowRunOptions& run, std::ostream& out,
                  std::ostream& err) {
  (void)out;
  int status = 0;
  WindowRunOptions web = run;
  // Without threads, making every picture and sound behind the start-up screen's bar takes several
  // seconds; the menu comes sooner when each is made when first shown or played.
  web.preload = false;
  // Multisampling as the page chose it for this screen and GL (off where it costs most).
  web.window.msaa_samples = EM_ASM_INT({ return Module.encoreMultisample | 0; });
  // What stops the start shows on the page rather than as a bare exception.
  try {
    Run().game = WindowGame::Open(options, web, err, &status);
  } catch (const std::exception& e) {
    err << "encore: the game could not start: " << e.what() << "\n";
    return 1;
  }
  if (!Run().game) return status;
  Run().adaptive = EM_ASM_INT({ return Module.encoreResolution == 'full' ? 0 : 1; }) != 0;
  SetPageIcon(Run().game->game());
  // 0 frames a second: on the browser's frame callback. Simulating an endless loop keeps main's
  // locals (the options) alive while the page runs.
  emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 1);
  return 0;
}

// The page reads the player's progress with this: the stored integer, or `fallback` when the key
// was never written.
extern "C" EMSCRIPTEN_KEEPALIVE int encore_store_int(const char* key, int fallback) {
  WebRun& run = Run();
  if (!run.game) return fallback;
  engine::SettingsStore& store = run.game->game().settings();
  return store.KindOf(key) == engine::SettingsStore::Kind::Int ? store.GetInt(key) : fallback;
}

// 1 when the object at `path` (from the scene roots, as in scene files) is there and shown.
extern "C" EMSCRIPTEN_KEEPALIVE int encore_shown(const char* path) {
  WebRun& run = Run();
  if (!run.game) return 0;
  const engine::GameObject* object = run.game->game().Find(path);
  return object && object->activeInHierarchy() ? 1 : 0;
}
