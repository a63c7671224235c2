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
#include "art/picture_cache.h"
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
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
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

WindowGame::WindowGame() = default;
WindowGame::~WindowGame() {
  if (textInput_ && window_) window_->StopTextInput();
  game_.reset();  // the game's objects go before the renderer they were drawn with
}

std::unique_ptr<WindowGame> WindowGame::Open(const GameOptions& options,
                                             const WindowRunOptions& run, std::ostream& err,
                                             int* status) {
  auto w = std::unique_ptr<WindowGame>(new WindowGame());
  w->launched_ = Clock::now();
  w->run_ = run;
  *status = 0;
  if (!DisplayAvailable()) {
    err << "encore: there is no display to open the game window on. Instead:\n"
        << NoDisplayHelp(run.program);
    return nullptr;
  }
  // The game (types, player store, assets, scene list) is made on a helper thread while the
  // window and its GL context come up: neither needs the other, and the driver's start-up is the
  // longest wait of a launch.
  // (In a browser without threads each is made when asked for.)
#ifdef __EMSCRIPTEN__
  constexpr std::launch kHelper = std::launch::deferred;
#else
  constexpr std::launch kHelper = std::launch::async;
#endif
  GameOptions withCache = options;
  // A window that preloads keeps what it paints and synthesizes, so the next launch reads it back.
  if (run.preload && withCache.cacheDir.empty() && !options.dataDir.empty())
    withCache.cacheDir = options.dataDir / "cache";
  struct Made {
    std::unique_ptr<engine::Engine> game;
    std::string error;
  };
  std::future<Made> making = std::async(kHelper, [withCache] {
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
  // A window that keeps a cache reads that atlas back from it, drawn by an earlier launch of
  // this build.
  const std::filesystem::path atlasFile =
      withCache.cacheDir.empty() ? std::filesystem::path() : withCache.cacheDir / "glyphs.atlas";
  std::future<LoadedFont> loadingFont = std::async(kHelper, [atlasFile] {
    LoadedFont loaded;
    loaded.font = engine::gfx::Font::LoadDefault(&loaded.error);
    if (!loaded.font) return loaded;
    const std::string build = art::BuildStamp();
    if (!atlasFile.empty() && loaded.font->LoadAtlas(atlasFile, build)) return loaded;
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c) ascii += c;
    engine::gfx::TextStyle style;
    style.wrap = false;
    loaded.font->Layout(ascii, {0, 0, 1e6f, 100}, style);
    if (!atlasFile.empty()) {
      std::string why;
      std::error_code ec;
      std::filesystem::create_directories(atlasFile.parent_path(), ec);
      if (!loaded.font->SaveAtlas(atlasFile, build, &why))
        engine::Log::Info("font", "could not keep the glyph atlas: " + why);
    }
    return loaded;
  });
  std::string error;
  w->window_ = engine::Window::Create(run.window, &error);
  if (!w->window_) {
    err << "encore: cannot open the game window: " << error << "\nInstead:\n"
        << NoDisplayHelp(run.program);
    return nullptr;
  }
  // The shader programs are kept beside the pictures, so the next launch reads them back instead
  // of starting the driver's shader compiler.
  w->renderer_ = engine::gfx::Renderer::Create(
      &error, withCache.cacheDir.empty() ? std::filesystem::path() : withCache.cacheDir / "programs");
  if (!w->renderer_) {
    err << "encore: " << error << "\n";
    *status = 1;
    return nullptr;
  }
  w->renderer_->SetScreenSize(w->window_->drawable_width(), w->window_->drawable_height());
  w->renderer_->SetBarColor({0.05f, 0.02f, 0.09f, 1});
  LoadedFont font = loadingFont.get();
  w->scene_ =
      engine::present::SceneRenderer::Create(*w->renderer_, std::move(font.font), font.error);
  ConnectGameArt(*w->scene_);
  w->scene_->InstallCameraHook();

  Made made = making.get();
  w->game_ = std::move(made.game);
  if (!w->game_) {
    err << "encore: " << made.error << "\n";
    *status = 1;
    return nullptr;
  }
  w->game_->SetAudio(engine::CreateAudioBackend());
  // A window draws: the start-up screen fills the cache with the pictures and sounds (on worker
  // threads) behind its loading bar, so later frames read them back instead of stalling on them.
  w->game_->assets().SetPreload(run.preload);
  if (!w->game_->LoadSceneNow(0, &error)) {
    err << "encore: the start-up scene does not load: " << error << "\n";
    *status = 1;
    return nullptr;
  }
  w->window_->StopTextInput();  // SDL starts with text input on; it follows the focused field
  w->last_ = Clock::now();
  return w;
}

WindowGame::Turn WindowGame::Frame() {
  bool resumed = false;
  engine::WindowEvent e;
  while (window_->PollEvent(&e)) {
    using T = engine::WindowEventType;
    if (e.type == T::kQuit) {
      return Turn::kQuit;
    } else if (e.type == T::kResized) {
      renderer_->SetScreenSize(e.drawable_width, e.drawable_height);
    } else if (e.type == T::kKeyDown && e.key == engine::Key::kF11 && !e.repeat) {
      window_->ToggleFullscreen();
      renderer_->SetScreenSize(window_->drawable_width(), window_->drawable_height());
    } else if (pause_.Apply(e.type)) {
      // The sound switch may have paused the audio already; put back what it said.
      if (pause_.paused()) {
        audioWasPaused_ = game_->audio().paused();
        game_->audio().SetPaused(true);
      } else {
        game_->audio().SetPaused(audioWasPaused_);
        resumed = true;
      }
    } else {
      FeedWindowEvent(*game_, e);
    }
  }

  if (pause_.paused()) {
    if (!pause_.minimized()) {
      scene_->Render(*game_);
      window_->Present();
    }
    return Turn::kPaused;
  }

  const Clock::time_point now = Clock::now();
  if (resumed) last_ = now;  // the pause is not game time
  game_->Tick(ClampFrameTime(std::chrono::duration<double>(now - last_).count()));
  last_ = now;

  // The on-screen keyboard (and IME) only while a field takes text.
  const engine::ui::UiEventSystem* events = engine::ui::EventsOf(*game_);
  const bool wantText = events && events->focused();
  if (wantText != textInput_) {
    wantText ? window_->StartTextInput() : window_->StopTextInput();
    textInput_ = wantText;
  }

  scene_->Render(*game_);
  if (frames_ == 0) {
    engine::Log::Info("window",
                      "first frame drawn " +
                          std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             Clock::now() - launched_)
                                             .count()) +
                          " ms after launch");
  }
  window_->Present();
  ++frames_;
  if (run_.frames > 0 && frames_ >= run_.frames) return Turn::kQuit;
  return resumed ? Turn::kResumed : Turn::kPlayed;
}

bool WindowGame::SetPixelScale(float scale) {
  if (!window_->SetPixelScale(scale)) return false;
  renderer_->SetScreenSize(window_->drawable_width(), window_->drawable_height());
  return true;
}

bool WindowGame::swapWaits() const {
  return window_->vsync();
}

int WindowGame::targetFrameRate() const {
  return game_->targetFrameRate() > 0 ? game_->targetFrameRate() : 60;
}

int WindowGame::Close(std::ostream& out, std::ostream& err) {
  int status = 0;
  if (!run_.screenshot.empty()) {
    std::string error;
    scene_->Render(*game_);
    if (!engine::gfx::SaveScreenshot(*renderer_, run_.screenshot, &error)) {
      err << "encore: cannot write the screenshot " << run_.screenshot.string() << ": " << error
          << "\n";
      status = 1;
    } else {
      out << "screenshot written to " << run_.screenshot.string() << "\n";
    }
  }
  return status;
}
