// The game's window and its GL ES 3.0 context. Portrait by default; the reference canvas
// (1080x1920) is letterboxed into whatever size the window has.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/event_translator.h"
#include "platform/render/letterbox.h"
#include "platform/render/window_event.h"

struct SDL_Window;

namespace engine {

struct WindowConfig {
  std::string title = "Encore";
  int width = 540, height = 960;  // window coordinates (half the reference size)
  bool resizable = true;
  bool fullscreen = false;
  bool high_dpi = true;  // ask for a drawable at the screen's real pixel density
  bool vsync = true;
  bool hidden = false;   // tests and tools that only render off-screen
  int msaa_samples = 4;  // 0 or 1 turns multisampling off; dropped if the driver refuses it
};

// "540x960" -> 540, 960. False and *error on anything else (sizes 1..16384).
bool ParseWindowSize(std::string_view text, int* width, int* height, std::string* error);
// Reads --size WxH, --fullscreen, --windowed, --no-vsync from a command line into *config and
// leaves other arguments alone. False and *error on a bad value.
bool ParseWindowArgs(int argc, const char* const* argv, WindowConfig* config, std::string* error);

class Window {
 public:
  // nullptr and *error (e.g. no display, no GL ES 3.0) instead of a crash. The GL context is
  // current on return.
  static std::unique_ptr<Window> Create(const WindowConfig& config, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SetTitle(std::string_view title);
  std::string title() const;

  void SetSize(int width, int height);
  int width() const { return translator_.window_width(); }
  int height() const { return translator_.window_height(); }
  int drawable_width() const { return drawable_width_; }
  int drawable_height() const { return drawable_height_; }
  // Real pixels per window unit (2 on a typical phone or retina screen).
  float pixel_density() const;

  // Draws at `scale` (0.25..1) of the full resolution along each side, stretched to the window by
  // whatever shows the surface. Only where the drawing surface is sized apart from the window (a
  // browser's canvas); false elsewhere, and nothing changes. The drawable size follows.
  bool SetPixelScale(float scale);
  float pixel_scale() const { return pixel_scale_; }

  bool SetFullscreen(bool fullscreen);
  bool ToggleFullscreen() { return SetFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }

  // False when the driver cannot change the swap interval.
  bool SetVsync(bool on);
  bool vsync() const { return vsync_; }
  int msaa_samples() const { return msaa_samples_; }

  // Next pending event, translated; false when there is none.
  bool PollEvent(WindowEvent* out);
  void StartTextInput();
  void StopTextInput();

  // The reference canvas inside the drawable (real pixels, top-left origin).
  const Letterbox& letterbox() const { return translator_.letterbox(); }
  Vec2 WindowToReference(Vec2 window) const { return translator_.WindowToReference(window); }
  Vec2 ReferenceToWindow(Vec2 reference) const { return translator_.ReferenceToWindow(reference); }

  bool MakeCurrent();
  void Present();

  SDL_Window* sdl_window() const { return window_; }

 private:
  Window() = default;
  void RefreshGeometry();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  EventTranslator translator_;
  int drawable_width_ = 0, drawable_height_ = 0;
  float pixel_scale_ = 1.0f;
  bool fullscreen_ = false;
  bool vsync_ = false;
  int msaa_samples_ = 0;
};

}  // namespace engine
