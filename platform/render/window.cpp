/*
 * Owns the SDL window and its OpenGL ES context, and reads the window settings from the command
 * line. Window::Create starts SDL video, makes window and context together, falls back to no
 * multisampling when needed, and checks the GL version before handing the object out. After that
 * the event translator depends on up-to-date sizes, so each path here that changes them ends in
 * RefreshGeometry. PollEvent does the same for changes that come from outside. The destructor
 * undoes the setup in reverse, also for a half-built window.
 */
#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces the sanitizer through __has_feature and GCC through __SANITIZE_ADDRESS__. The
// checks are nested because a preprocessor without __has_feature could not parse them on one line.
#define ENCORE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ENCORE_ASAN 1
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif
#if defined(ENCORE_ASAN) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/core/log.h"
#include "platform/render/gl.h"

namespace engine {
namespace {

constexpr int kMaxWindowSide = 16384;

// Succeeds only when the whole text is one decimal number that fits an int. Spaces, a leading plus
// and trailing characters such as "12a" fail; a minus sign passes, so callers check the range.
bool ParseInt(std::string_view s, int* out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && ptr == end;
}

// SDL reads these attributes when it creates the window and context, so they must be set before
// each attempt. The reset clears what an earlier attempt left behind.
void SetContextAttributes(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

// The GL driver keeps caches for the life of the process. When SDL unloads it at shutdown the
// leak checker can no longer see who owned them and reports them; keeping every library mapped
// until exit avoids that noise in sanitizer builds.
void KeepDriverLoaded() {
#if defined(ENCORE_ASAN) && defined(__linux__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // The main program is listed with an empty name and is skipped.
        if (info->dlpi_name && info->dlpi_name[0]) {
          // RTLD_NOLOAD loads nothing new and only finds libraries already mapped; RTLD_NODELETE
          // then marks them to stay. The handle is not needed afterwards.
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        // Zero tells dl_iterate_phdr to carry on with the next library.
        return 0;
      },
      nullptr);
#endif
}

}  // namespace

bool ParseWindowSize(std::string_view text, int* width, int* height, std::string* error) {
  // Splits at the first x of either case. In "540x960x2" the second part is "960x2", which
  // ParseInt rejects. The outputs are written only after both checks pass, so a failure leaves
  // them alone.
  const size_t x = text.find_first_of("xX");
  int w = 0, h = 0;
  if (x == std::string_view::npos || !ParseInt(text.substr(0, x), &w) ||
      !ParseInt(text.substr(x + 1), &h)) {
    if (error)
      *error = "window size '" + std::string(text) + "' is not WIDTHxHEIGHT (e.g. 540x960)";
    return false;
  }
  if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) {
    if (error) *error = "window size '" + std::string(text) + "' is out of range 1..16384";
    return false;
  }
  *width = w;
  *height = h;
  return true;
}

bool ParseWindowArgs(int argc, const char* const* argv, WindowConfig* config, std::string* error) {
  // Starts at 1 to skip the program name. Later arguments override earlier ones, and settings read
  // before a bad value stay in *config.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--size") {
      if (i + 1 >= argc) {
        if (error) *error = "--size needs a value, e.g. --size 540x960";
        return false;
      }
      // The increment also consumes the value, so it is not looked at as an argument of its own.
      if (!ParseWindowSize(argv[++i], &config->width, &config->height, error)) return false;
    } else if (a.starts_with("--size=")) {
      if (!ParseWindowSize(a.substr(7), &config->width, &config->height, error)) return false;
    } else if (a == "--fullscreen") {
      config->fullscreen = true;
    } else if (a == "--windowed") {
      config->fullscreen = false;
    } else if (a == "--no-vsync") {
      config->vsync = false;
    }
  }
  return true;
}

std::unique_ptr<Window> Window::Create(const WindowConfig& config, std::string* error) {
  // Logs the reason before moving it into *error, which may be null. The returned nullptr converts
  // to an empty unique_ptr.
  auto fail = [error](std::string why) {
    Log::Error("window", why);
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (config.width < 1 || config.height < 1 || config.width > kMaxWindowSide ||
      config.height > kMaxWindowSide) {
    return fail("window size " + std::to_string(config.width) + "x" +
                std::to_string(config.height) + " is out of range 1..16384");
  }

  // Touch and mouse are reported separately; SDL's made-up copies would double every tap.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // On failure no Window exists yet, so the destructor's SDL_QuitSubSystem runs only after a
  // successful start.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return fail(std::string("no display: SDL could not start its video driver (") + SDL_GetError() +
                "). Without a screen, run with SDL_VIDEODRIVER=offscreen.");
  }

  // From here on, any early return destroys w, which releases whatever was made so far. The error
  // texts are built before that, while SDL_GetError still describes the failure.
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.high_dpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (config.hidden) flags |= SDL_WINDOW_HIDDEN;

  // 0 and 1 both become 0, which also marks the last attempt in the loop. A request for 4 is tried
  // with 4 and then with 0, so there are at most two passes.
  int samples = config.msaa_samples > 1 ? config.msaa_samples : 0;
  for (;;) {
    SetContextAttributes(samples);
    // What the GL drivers print while they probe the machine goes to the log file, not the
    // terminal; a failure is reported below in the game's own words.
    Log::CatchStderr("window", [&] {
      w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
      if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
    });
    if (w->context_ || samples == 0) break;
    // No multisampled surface on this driver: try once more without.
    Log::Info("window", std::string("no ") + std::to_string(samples) + "x MSAA surface (" +
                            SDL_GetError() + "), trying without");
    // The surface format is fixed when the window is created, so a window whose context failed
    // cannot be reused for the plain attempt.
    if (w->window_) SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    samples = 0;
  }
  if (!w->window_) {
    // The destructor shuts video down again.
    return fail(std::string("could not create the window: ") + SDL_GetError());
  }
  if (!w->context_) {
    return fail(std::string("could not create an OpenGL ES 3.0 context: ") + SDL_GetError());
  }
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0;
  if (version) {
    // Skips the text before the number: "OpenGL ES 3.2" leaves "3.2", and atoi stops at the dot
    // and gives 3. A missing version string leaves major at 0 and fails the next check, so the log
    // line further down can use version.
    const char* digits = std::strpbrk(version, "0123456789");
    if (digits) major = std::atoi(digits);
  }
  if (major < 3) {
    return fail(std::string("the GL context is not OpenGL ES 3.0 or later: ") +
                (version ? version : "(no version)"));
  }

  // Has to follow context creation, since only then are the driver's libraries loaded and able to
  // be found.
  KeepDriverLoaded();
  int got_samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got_samples);
  // Stores what the driver granted, which may differ from the number requested.
  w->msaa_samples_ = samples > 0 ? got_samples : 0;
  w->fullscreen_ = config.fullscreen;
  w->SetVsync(config.vsync);
  w->RefreshGeometry();
  Log::Info("window", std::string(version) + " on " +
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                          std::to_string(w->drawable_width_) + "x" +
                          std::to_string(w->drawable_height_) + " pixels, MSAA " +
                          std::to_string(w->msaa_samples_));
  return w;
}

// The context goes before its window, and video is shut down last. Both pointers may be null when
// Create gave up halfway.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Reads the window size and the drawable size separately, because they differ on high-density
// screens, and gives both to the translator for its coordinate conversions.
void Window::RefreshGeometry() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &drawable_width_, &drawable_height_);
#ifdef __EMSCRIPTEN__
  // The canvas's own pixels; the page's style stretches it over the window. (SDL puts the full
  // size back whenever the page changes size, and then reports it here.)
  if (pixel_scale_ < 1.0f) {
    // Rounds to the nearest pixel and never goes below 1: at scale 0.5, 1080 becomes 540 and 541
    // becomes 271.
    drawable_width_ = std::max(1, static_cast<int>(std::lround(drawable_width_ * pixel_scale_)));
    drawable_height_ = std::max(1, static_cast<int>(std::lround(drawable_height_ * pixel_scale_)));
  }
  int canvas_width = 0, canvas_height = 0;
  emscripten_get_canvas_element_size("#canvas", &canvas_width, &canvas_height);
  // (Setting a canvas's size, even to the one it has, throws its picture away.)
  if (canvas_width != drawable_width_ || canvas_height != drawable_height_)
    emscripten_set_canvas_element_size("#canvas", drawable_width_, drawable_height_);
#endif
  translator_.SetGeometry(w, h, drawable_width_, drawable_height_);
}

bool Window::SetPixelScale(float scale) {
#ifdef __EMSCRIPTEN__
  // Written as a negated range check so that NaN, which fails every comparison, is rejected too.
  if (!(scale >= 0.25f && scale <= 1.0f)) {
    Log::Error("window", "ignored pixel scale " + std::to_string(scale) + " (0.25..1)");
    return false;
  }
  // An unchanged scale counts as success without touching the canvas.
  if (scale == pixel_scale_) return true;
  pixel_scale_ = scale;
  RefreshGeometry();
  return true;
#else
  (void)scale;
  return false;
#endif
}

void Window::SetTitle(std::string_view title) {
  SDL_SetWindowTitle(window_, std::string(title).c_str());
}

std::string Window::title() const {
  return SDL_GetWindowTitle(window_);
}

void Window::SetSize(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxWindowSide || height > kMaxWindowSide) {
    Log::Error("window",
               "ignored window size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  SDL_SetWindowSize(window_, width, height);
  // Rereads the sizes at once, so width() and the letterbox need not wait for the resize event.
  RefreshGeometry();
}

float Window::pixel_density() const {
  // The cast comes before the division to keep fractions: 1080 / 540 gives 2, and 810 / 540 gives
  // 1.5. A window width of 0 falls back to 1.
  return width() > 0 ? static_cast<float>(drawable_width_) / width() : 1.0f;
}

bool Window::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error("window", std::string("fullscreen switch failed: ") + SDL_GetError());
    return false;
  }
  // Recorded only after SDL accepts the switch, so ToggleFullscreen works from the real state
  // after a failure.
  fullscreen_ = fullscreen;
  RefreshGeometry();
  return true;
}

bool Window::SetVsync(bool on) {
  // The swap interval belongs to the current GL context, which is why Create calls this only once
  // the context exists. On failure vsync_ keeps its previous value.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
    Log::Info("window", std::string("swap interval not changed: ") + SDL_GetError());
    return false;
  }
  vsync_ = on;
  return true;
}

bool Window::PollEvent(WindowEvent* out) {
  SDL_Event e;
  // Events the translator turns down are skipped, so false means the queue is empty and not that
  // one event was uninteresting.
  while (SDL_PollEvent(&e)) {
    // The geometry is refreshed before translating, so the resize event and the pointer events
    // after it are converted with the new sizes.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      RefreshGeometry();
    }
    if (translator_.Translate(e, out)) return true;
  }
  return false;
}

void Window::StartTextInput() {
  SDL_StartTextInput();
}
void Window::StopTextInput() {
  SDL_StopTextInput();
}

bool Window::MakeCurrent() {
  // SDL returns 0 for success, hence the comparison.
  return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0;
}

void Window::Present() {
  // Shows the finished back buffer. Its contents are undefined after the swap, so each frame has
  // to be drawn in full.
  SDL_GL_SwapWindow(window_);
}

}  // namespace engine
