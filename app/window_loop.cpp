#include "app/window_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <map>
#include <mutex>
#include <ostream>
#include <thread>

#include "art/art_assets.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/core/log.h"
#include "platform/render/font.h"
#include "platform/render/screenshot.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_event_system.h"

namespace {

using Clock = std::chrono::steady_clock;

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

std::string NoDisplayHelp(const std::string& program) {
  return "  " + program + " --headless --script FILE\n" +
         "      plays the game from console commands (see --help)\n" +
         "  SDL_VIDEODRIVER=offscreen " + program + " --frames N --screenshot FILE.png\n" +
         "      draws N frames without a screen and saves the last\n";
}

}  // namespace

void FeedWindowEvent(engine::Engine& game, const engine::WindowEvent& e) {
  using T = engine::WindowEventType;
  engine::PointerEvent p;
  p.pointer = e.pointer;
  p.position = e.position;
  switch (e.type) {
    case T::kPointerDown:
    case T::kPointerUp:
      if (e.button != 1) return;  // only the main button and touches press the interface
      p.type = e.type == T::kPointerDown ? engine::PointerEvent::Type::Down
                                         : engine::PointerEvent::Type::Up;
      game.input().Push(p);
      return;
    case T::kPointerMove:
      p.type = engine::PointerEvent::Type::Move;
      game.input().Push(p);
      return;
    case T::kTextInput:
      game.input().PushText({e.text, false, false});
      return;
    case T::kKeyDown:
      if (e.key == engine::Key::kBackspace) game.input().PushText({"", true, false});
      if (e.key == engine::Key::kEnter && !e.repeat) game.input().PushText({"", false, true});
      return;
    default:
      return;
  }
}

namespace {

// The game's meshes keep their triangles and rig in an art::MeshPayload.
std::shared_ptr<const engine::present::RigDescription> RigOf(const art::Rig& rig) {
  static std::mutex mutex;
  static std::map<const art::Rig*, std::shared_ptr<const engine::present::RigDescription>> made;
  std::lock_guard lock(mutex);
  auto& slot = made[&rig];
  if (slot) return slot;
  auto d = std::make_shared<engine::present::RigDescription>();
  for (const art::RigBone& b : rig.bones) {
    d->names.emplace_back(b.name);
    d->parents.push_back(b.parent);
    d->bind.push_back({b.offset, {}, engine::Vec3::One()});
  }
  d->inverseBind = rig.inverseBind;
  std::string error;
  if (!d->Finish(&error)) {
    engine::Log::Error("present", "rig refused: " + error);
    return nullptr;
  }
  slot = d;
  return slot;
}

void ConnectGameArt(engine::present::SceneRenderer& scene) {
  scene.SetMeshData([](const engine::MeshAsset& asset) -> const engine::gfx::MeshData* {
    const art::MeshPayload* payload = art::MeshPayloadOf(&asset);
    return payload ? &payload->mesh() : nullptr;
  });
  scene.SetRigLookup(
      [](const engine::MeshAsset& asset) -> std::shared_ptr<const engine::present::RigDescription> {
        const art::MeshPayload* payload = art::MeshPayloadOf(&asset);
        return payload && payload->rig() ? RigOf(*payload->rig()) : nullptr;
      });
}

}  // namespace

std::string ProgramPath(const char* argv0) {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe.string();
  return argv0 && *argv0 ? argv0 : "encore";
}

double ClampFrameTime(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return 0;
  return std::min(seconds, kMaxFrameTime);
}

bool PauseState::Apply(engine::WindowEventType type) {
  const bool was = paused();
  switch (type) {
    case engine::WindowEventType::kFocusLost:
      focused_ = false;
      break;
    case engine::WindowEventType::kFocusGained:
      focused_ = true;
      break;
    case engine::WindowEventType::kMinimized:
      minimized_ = true;
      break;
    case engine::WindowEventType::kRestored:
      minimized_ = false;
      break;
    default:
      break;
  }
  return paused() != was;
}

bool DisplayAvailable() {
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
}

OffscreenGl::~OffscreenGl() = default;

std::unique_ptr<OffscreenGl> OffscreenGl::Create(std::string* error) {
  // No screen: the off-screen driver still gives a GL ES context (on Mesa).
  if (!DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto gl = std::make_unique<OffscreenGl>();
  engine::WindowConfig config;
  config.title = "Encore (off-screen)";
  config.width = 64;
  config.height = 64;
  config.hidden = true;
  config.vsync = false;
  config.resizable = false;
  config.msaa_samples = 0;  // pictures go through a multisampled target of their own
  std::string why;
  gl->window = engine::Window::Create(config, &why);
  if (!gl->window) {
    if (error) *error = why;
    return nullptr;
  }
  gl->renderer = engine::gfx::Renderer::Create(&why);
  if (!gl->renderer) {
    if (error) *error = why;
    return nullptr;
  }
  gl->renderer->SetScreenSize(gl->window->drawable_width(), gl->window->drawable_height());
  gl->scene = engine::present::SceneRenderer::Create(*gl->renderer);
  ConnectGameArt(*gl->scene);
  gl->scene->InstallCameraHook();
  return gl;
}

int RunWindowGame(const GameOptions& options, const WindowRunOptions& run, std::ostream& out,
                  std::ostream& err) {
  const Clock::time_point launched = Clock::now();
  if (!DisplayAvailable()) {
    err << "encore: there is no display to open the game window on. Instead:\n"
        << NoDisplayHelp(run.program);
    return 0;
  }
  // The game (types, player store, assets, scene list) is made on a helper thread while the
  // window and its GL context come up: neither needs the other, and the driver's start-up is the
  // longest wait of a launch.
  GameOptions withCache = options;
  // A window keeps what it paints and synthesizes, so the next launch reads it back.
  if (withCache.cacheDir.empty() && !options.dataDir.empty())
    withCache.cacheDir = options.dataDir / "cache";
  struct Made {
    std::unique_ptr<engine::Engine> game;
    std::string error;
  };
  std::future<Made> making = std::async(std::launch::async, [withCache] {
    Made made;
    made.game = CreateGame(withCache, &made.error);
    return made;
  });
  // So is the interface font, with the printable ASCII letters (the start-up screen's and the
  // menus' text) already in its atlas: the first frame does not wait for them.
  struct LoadedFont {
    std::unique_ptr<engine::gfx::Font> font;
    std::string error;
  };
  std::future<LoadedFont> loadingFont = std::async(std::launch::async, [] {
    LoadedFont loaded;
    loaded.font = engine::gfx::Font::LoadDefault(&loaded.error);
    if (loaded.font) {
      std::string ascii;
      for (char c = ' '; c <= '~'; ++c) ascii += c;
      engine::gfx::TextStyle style;
      style.wrap = false;
      loaded.font->Layout(ascii, {0, 0, 1e6f, 100}, style);
    }
    return loaded;
  });
  std::string error;
  std::unique_ptr<engine::Window> window = engine::Window::Create(run.window, &error);
  if (!window) {
    err << "encore: cannot open the game window: " << error << "\nInstead:\n"
        << NoDisplayHelp(run.program);
    return 0;
  }
  std::unique_ptr<engine::gfx::Renderer> renderer = engine::gfx::Renderer::Create(&error);
  if (!renderer) {
    err << "encore: " << error << "\n";
    return 1;
  }
  renderer->SetScreenSize(window->drawable_width(), window->drawable_height());
  renderer->SetBarColor({0.05f, 0.02f, 0.09f, 1});
  LoadedFont font = loadingFont.get();
  std::unique_ptr<engine::present::SceneRenderer> scene =
      engine::present::SceneRenderer::Create(*renderer, std::move(font.font), font.error);
  ConnectGameArt(*scene);
  scene->InstallCameraHook();

  Made made = making.get();
  std::unique_ptr<engine::Engine> game = std::move(made.game);
  if (!game) {
    err << "encore: " << made.error << "\n";
    return 1;
  }
  game->SetAudio(engine::CreateAudioBackend());
  // A window draws: the start-up screen fills the cache with the pictures and sounds (on worker
  // threads) behind its loading bar, so later frames read them back instead of stalling on them.
  game->assets().SetPreload(true);
  if (!game->LoadSceneNow(0, &error)) {
    err << "encore: the start-up scene does not load: " << error << "\n";
    return 1;
  }

  PauseState pause;
  bool audioWasPaused = false;
  bool textInput = false;
  window->StopTextInput();  // SDL starts with text input on; it follows the focused field
  bool running = true;
  long frames = 0;
  Clock::time_point last = Clock::now();
  Clock::time_point deadline = last;
  while (running) {
    engine::WindowEvent e;
    while (window->PollEvent(&e)) {
      using T = engine::WindowEventType;
      if (e.type == T::kQuit) {
        running = false;
      } else if (e.type == T::kResized) {
        renderer->SetScreenSize(e.drawable_width, e.drawable_height);
      } else if (e.type == T::kKeyDown && e.key == engine::Key::kF11 && !e.repeat) {
        window->ToggleFullscreen();
        renderer->SetScreenSize(window->drawable_width(), window->drawable_height());
      } else if (pause.Apply(e.type)) {
        // The sound switch may have paused the audio already; put back what it said.
        if (pause.paused()) {
          audioWasPaused = game->audio().paused();
          game->audio().SetPaused(true);
        } else {
          game->audio().SetPaused(audioWasPaused);
          last = deadline = Clock::now();  // the pause is not game time
        }
      } else {
        FeedWindowEvent(*game, e);
      }
    }
    if (!running) break;

    if (pause.paused()) {
      if (!pause.minimized()) {
        scene->Render(*game);
        window->Present();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }

    const Clock::time_point now = Clock::now();
    game->Tick(ClampFrameTime(std::chrono::duration<double>(now - last).count()));
    last = now;

    // The on-screen keyboard (and IME) only while a field takes text.
    const engine::ui::UiEventSystem* events = engine::ui::EventsOf(*game);
    const bool wantText = events && events->focused();
    if (wantText != textInput) {
      wantText ? window->StartTextInput() : window->StopTextInput();
      textInput = wantText;
    }

    scene->Render(*game);
    if (frames == 0) {
      engine::Log::Info("window",
                        "first frame drawn " +
                            std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               Clock::now() - launched)
                                               .count()) +
                            " ms after launch");
    }
    window->Present();
    ++frames;
    if (run.frames > 0 && frames >= run.frames) break;  // no wait for a frame never drawn

    // Vsync usually paces the loop; this keeps to the game's frame rate where it does not.
    const int fps = game->targetFrameRate() > 0 ? game->targetFrameRate() : 60;
    deadline +=
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const Clock::time_point after = Clock::now();
    if (deadline > after)
      std::this_thread::sleep_until(deadline);
    else
      deadline = after;
  }

  int status = 0;
  if (!run.screenshot.empty()) {
    scene->Render(*game);
    if (!engine::gfx::SaveScreenshot(*renderer, run.screenshot, &error)) {
      err << "encore: cannot write the screenshot " << run.screenshot.string() << ": " << error
          << "\n";
      status = 1;
    } else {
      out << "screenshot written to " << run.screenshot.string() << "\n";
    }
  }
  if (textInput) window->StopTextInput();
  game.reset();  // the game's objects go before the renderer they were drawn with
  return status;
}
