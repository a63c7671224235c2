// The game in a window: opens the portrait window, runs the start-up scene, and then each frame
// feeds the window's events to the game, ticks it with the real frame time and draws it. Losing
// the focus or minimising the window pauses the game clock and the sound until it comes back.
#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "platform/present/render_api.h"
#include "platform/present/scene_renderer.h"
#include "platform/render/window_event.h"

struct WindowRunOptions {
  engine::WindowConfig window;
  long frames = 0;                   // > 0: quit after this many frames
  std::filesystem::path screenshot;  // a PNG of the last frame, written on the way out
  // The start-up screen fills the player folder's cache with every picture and sound behind its
  // loading bar; false: each is made when first used, and nothing is kept between runs.
  bool preload = true;
  // The binary as the player can start it again, for the messages that say how to run instead.
  std::string program = "encore";
};

// The running binary's full path (argv0 where the system does not say).
std::string ProgramPath(const char* argv0);

// True when SDL has somewhere to open a window: an X11 or Wayland session, or a video driver
// named by SDL_VIDEODRIVER (such as "offscreen").
bool DisplayAvailable();

// Plays until the window is closed (or `frames` have run). Without a display it says how to run
// the game otherwise and returns 0.
int RunWindowGame(const GameOptions& game, const WindowRunOptions& options, std::ostream& out,
                  std::ostream& err);

// Hands one window event to the game's input: pointers (the main button and touches press),
// typed text, backspace and enter for the focused field. Other events are the loop's business.
void FeedWindowEvent(engine::Engine& game, const engine::WindowEvent& e);

// A frame's duration as the game gets it: real time, but never negative and at most kMaxFrameTime
// (a stall, a breakpoint or a dragged window must not make the game jump).
inline constexpr double kMaxFrameTime = 0.1;
double ClampFrameTime(double seconds);

// Whether the game runs: not while the window is minimised or has lost the focus.
class PauseState {
 public:
  // True when the event changed whether the game runs.
  bool Apply(engine::WindowEventType type);
  bool paused() const { return !focused_ || minimized_; }
  bool minimized() const { return minimized_; }

 private:
  bool focused_ = true;  // a new window counts as focused until told otherwise
  bool minimized_ = false;
};

// A GL context without a visible window, for pictures of a headless game. With no display the
// off-screen video driver is used.
struct OffscreenGl {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::gfx::Renderer> renderer;
  std::unique_ptr<engine::present::SceneRenderer> scene;

  // nullptr and *error when no GL ES 3 context can be made.
  static std::unique_ptr<OffscreenGl> Create(std::string* error);
  ~OffscreenGl();
};

// The game in its window, one frame at a time: the desktop loop below paces it, the browser's frame
// callback drives it there.
class WindowGame {
 public:
  enum class Turn { kPlayed, kResumed, kPaused, kQuit };

  // Opens the window and starts the start-up scene; nullptr with *status (0: there is nowhere to
  // draw, which the message on `err` explains; 1: a failure) when it cannot.
  static std::unique_ptr<WindowGame> Open(const GameOptions& game, const WindowRunOptions& options,
                                          std::ostream& err, int* status);
  ~WindowGame();

  // Handles the window's events, ticks the game with the real time since the last frame and draws
  // it. kPaused: the game is paused (unfocused or minimised) and was not ticked; kResumed: it just
  // came back; kQuit: the window was closed or the frames have run.
  Turn Frame();
  // Draws at `scale` of the full resolution along each side where the window can (the browser
  // page's canvas, see Window::SetPixelScale); false where it cannot.
  bool SetPixelScale(float scale);
  int targetFrameRate() const;
  // The window's swap waits for the display's refresh (its swap interval could be set).
  bool swapWaits() const;
  engine::Engine& game() { return *game_; }
  long frames() const { return frames_; }
  // Writes the screenshot asked for; the exit status.
  int Close(std::ostream& out, std::ostream& err);

 private:
  using Clock = std::chrono::steady_clock;
  WindowGame();

  WindowRunOptions run_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::gfx::Renderer> renderer_;
  std::unique_ptr<engine::present::SceneRenderer> scene_;
  std::unique_ptr<engine::Engine> game_;
  PauseState pause_;
  bool audioWasPaused_ = false;
  bool textInput_ = false;
  long frames_ = 0;
  Clock::time_point launched_;
  Clock::time_point last_;
};
