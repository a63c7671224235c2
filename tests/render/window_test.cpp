// Window options and the translation of SDL input into reference-pixel events. Runs without a
// display: the events are made up here and never go through SDL's queue.
#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/render/event_translator.h"

namespace engine {
namespace {

// The sizes are compared only when ok is true; refused cases carry zeros as filler.
struct SizeCase {
  const char* text;
  bool ok;
  int w, h;
};

TEST(WindowArgsTest, ParsesSizes) {
  // The separator may be x or X. A missing side, another separator, zero, a negative or huge
  // number and trailing characters are all refused.
  const SizeCase cases[] = {
      {"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920}, {"x960", false, 0, 0},
      {"540x", false, 0, 0},       {"540*960", false, 0, 0},        {"0x960", false, 0, 0},
      {"-5x10", false, 0, 0},      {"99999x10", false, 0, 0},       {"540x960px", false, 0, 0},
  };
  for (const SizeCase& c : cases) {
    int w = 0, h = 0;
    std::string error;
    EXPECT_EQ(ParseWindowSize(c.text, &w, &h, &error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    } else {
      EXPECT_NE(error.find(c.text), std::string::npos) << "error names the value: " << error;
    }
  }
}

TEST(WindowArgsTest, ReadsCommandLine) {
  // "--level 3" is no window option and must be passed over without an error, so that window
  // options can be mixed with others on one command line. The count of 7 includes the program
  // name.
  const char* argv[] = {"game", "--level", "3", "--size", "720x1280", "--fullscreen", "--no-vsync"};
  WindowConfig config;
  std::string error;
  ASSERT_TRUE(ParseWindowArgs(7, argv, &config, &error)) << error;
  EXPECT_EQ(config.width, 720);
  EXPECT_EQ(config.height, 1280);
  EXPECT_TRUE(config.fullscreen);
  EXPECT_FALSE(config.vsync);

  // An option that needs a value but comes last must fail with its name in the error, not read
  // past the end of the array.
  const char* missing[] = {"game", "--size"};
  EXPECT_FALSE(ParseWindowArgs(2, missing, &config, &error));
  EXPECT_NE(error.find("--size"), std::string::npos);
}

TEST(WindowTest, NoVideoDriverGivesAReasonNotACrash) {
  // SDL picks its driver when video starts, so once it is running the made-up driver name would
  // have no effect.
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already started in this process";
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied because the pointer from getenv may no longer be valid after setenv changes the
  // variable.
  const std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  std::string error;
  auto window = Window::Create(WindowConfig{}, &error);
  // Restored before the checks, so later tests in this process see the old environment. An unset
  // variable is removed again, not left as an empty one.
  if (old) {
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_NE(error.find("offscreen"), std::string::npos) << "tells how to run headless: " << error;
}

TEST(WindowTest, RefusesBadSizes) {
  WindowConfig config;
  // On a machine without a display this error can only appear if the size is checked before video
  // is started.
  config.width = 0;
  std::string error;
  EXPECT_EQ(Window::Create(config, &error), nullptr);
  EXPECT_NE(error.find("out of range"), std::string::npos) << error;
}

// A translator for a 540x960 window on a 2x screen (drawable 1080x1920).
class EventTranslatorTest : public testing::Test {
 protected:
  // Window size first, then drawable size. The reference canvas is 1080x1920, so here each window
  // coordinate simply doubles.
  void SetUp() override { t_.SetGeometry(540, 960, 1080, 1920); }

  // For events that must be translated. A refusal is recorded as a failure but does not stop the
  // test, which then goes on with a default event.
  WindowEvent Take(const SDL_Event& e) {
    WindowEvent out;
    EXPECT_TRUE(t_.Translate(e, &out));
    return out;
  }
  // SDL_Event is a union, so only the member that matches the type is filled. The button argument
  // is ignored for motion.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not pixels. The touch
  // device id is arbitrary; it only has to differ from SDL_MOUSE_TOUCHID, which marks events to be
  // dropped.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  // Remembers held buttons and finger numbers between calls, so the order of events within a test
  // matters. Each test gets a new fixture and starts with nothing held.
  EventTranslator t_;
};

TEST_F(EventTranslatorTest, MouseIsPointerZeroInReferencePixels) {
  WindowEvent down = Take(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
  EXPECT_EQ(down.type, WindowEventType::kPointerDown);
  EXPECT_EQ(down.pointer, kMousePointer);
  EXPECT_FLOAT_EQ(down.position.x, 540);
  EXPECT_FLOAT_EQ(down.position.y, 960);

  WindowEvent drag = Take(Mouse(SDL_MOUSEMOTION, 540, 0));
  EXPECT_EQ(drag.type, WindowEventType::kPointerMove);
  EXPECT_TRUE(drag.pressed);
  EXPECT_FLOAT_EQ(drag.position.x, 1080);
  EXPECT_FLOAT_EQ(drag.position.y, 0);

  // A right click in the middle of a left drag must not end the drag. Only the release of the left
  // button below clears the pressed state.
  EXPECT_EQ(Take(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT)).button, 3);
  EXPECT_EQ(Take(Mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT)).button, 3);
  EXPECT_TRUE(Take(Mouse(SDL_MOUSEMOTION, 10, 10)).pressed) << "left is still held";
  WindowEvent up = Take(Mouse(SDL_MOUSEBUTTONUP, 0, 960));
  EXPECT_EQ(up.type, WindowEventType::kPointerUp);
  EXPECT_FALSE(Take(Mouse(SDL_MOUSEMOTION, 10, 10)).pressed);
}

TEST_F(EventTranslatorTest, BarsOfAWideWindowAreOutsideTheCanvas) {
  // 1000 * 1080 / 1920 = 562.5 rounds to 563, and half of the remaining 437 gives the bar of 218.
  t_.SetGeometry(1000, 1000, 1000, 1000);  // canvas 563 wide at x = 218
  const WindowEvent e = Take(Mouse(SDL_MOUSEBUTTONDOWN, 500, 500));
  // Because of that rounding the window's middle comes out near 540.96, not exactly 540, so the
  // expected value is computed from the rounded canvas.
  EXPECT_NEAR(e.position.x, (500 - 218) * 1080.0f / 563, 0.01f);
  EXPECT_NEAR(e.position.y, 960, 0.01f);
  // A press in the left bar is passed on unclamped, at about (10 - 218) * 1080 / 563 = -399, so a
  // caller can tell it missed the canvas.
  EXPECT_LT(Take(Mouse(SDL_MOUSEBUTTONDOWN, 10, 500)).position.x, 0);
  // The reverse mapping must put the canvas origin at the inner edge of the left bar.
  const Vec2 w = t_.ReferenceToWindow({0, 0});
  EXPECT_NEAR(w.x, 218, 0.01f);
  EXPECT_NEAR(w.y, 0, 0.01f);
}

TEST_F(EventTranslatorTest, TouchesGetSmallIdsThatAreReused) {
  // SDL finger ids can be any number. They are mapped to small pointer numbers from 1 up, so
  // finger 9001 becomes 1 and 42 becomes 2.
  const SDL_FingerID a = 9001, b = 42, c = 77;
  WindowEvent first = Take(Finger(SDL_FINGERDOWN, a, 0.5f, 0.25f));
  EXPECT_EQ(first.type, WindowEventType::kPointerDown);
  EXPECT_EQ(first.pointer, 1);
  EXPECT_FLOAT_EQ(first.position.x, 540);
  EXPECT_FLOAT_EQ(first.position.y, 480);
  EXPECT_EQ(Take(Finger(SDL_FINGERDOWN, b, 0.1f, 0.1f)).pointer, 2);
  WindowEvent moved = Take(Finger(SDL_FINGERMOTION, a, 1.0f, 1.0f));
  EXPECT_EQ(moved.pointer, 1);
  EXPECT_FLOAT_EQ(moved.position.x, 1080);
  EXPECT_FLOAT_EQ(moved.position.y, 1920);
  // The release event itself still carries the finger's number, which is freed only afterwards.
  EXPECT_EQ(Take(Finger(SDL_FINGERUP, a, 1.0f, 1.0f)).pointer, 1);
  EXPECT_EQ(t_.active_touches(), 1);
  // The freed number goes to the next finger; the held one keeps its own.
  EXPECT_EQ(Take(Finger(SDL_FINGERDOWN, c, 0.3f, 0.3f)).pointer, 1);
  EXPECT_EQ(Take(Finger(SDL_FINGERMOTION, b, 0.2f, 0.2f)).pointer, 2);
}

TEST_F(EventTranslatorTest, SyntheticCopiesAreDropped) {
  SDL_Event from_touch = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  // SDL can repeat a touch as a mouse event and a mouse press as a touch, marked by these special
  // ids. Letting both through would count one press twice.
  from_touch.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event from_mouse = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  from_mouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
  SDL_Event unrelated{};
  unrelated.type = SDL_JOYAXISMOTION;
  WindowEvent out;
  EXPECT_FALSE(t_.Translate(from_touch, &out));
  EXPECT_FALSE(t_.Translate(from_mouse, &out));
  EXPECT_FALSE(t_.Translate(unrelated, &out));
}

TEST_F(EventTranslatorTest, KeysTextAndWindowChanges) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  EXPECT_EQ(Take(key).key, Key::kBack);
  // Keys that type a character keep its code, while keys such as Back and F5 map to named values.
  key.key.keysym.sym = SDLK_a;
  key.key.keysym.mod = KMOD_LSHIFT;
  key.key.repeat = 1;
  WindowEvent a = Take(key);
  EXPECT_EQ(a.key, static_cast<Key>('a'));
  EXPECT_TRUE(a.repeat);
  EXPECT_EQ(a.modifiers, kModShift);
  key.type = SDL_KEYUP;
  key.key.keysym.sym = SDLK_F5;
  EXPECT_EQ(Take(key).type, WindowEventType::kKeyUp);
  EXPECT_EQ(Take(key).key, Key::kF5);

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The two bytes after the h are one UTF-8 letter; text must come through byte for byte.
  std::strcpy(text.text.text, "h\xC3\xA9");
  EXPECT_EQ(Take(text).text, "h\xC3\xA9");

  struct Case {
    Uint8 sdl;
    WindowEventType want;
  };
  for (const Case& c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, WindowEventType::kFocusLost},
                        Case{SDL_WINDOWEVENT_FOCUS_GAINED, WindowEventType::kFocusGained},
                        Case{SDL_WINDOWEVENT_MINIMIZED, WindowEventType::kMinimized},
                        Case{SDL_WINDOWEVENT_RESTORED, WindowEventType::kRestored}}) {
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = c.sdl;
    EXPECT_EQ(Take(w).type, c.want) << ToString(c.want);
  }

  // The resize event below carries no size of its own: the reported sizes come from SetGeometry,
  // which therefore has to be called before the event is translated.
  t_.SetGeometry(600, 800, 1200, 1600);
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  const WindowEvent r = Take(resize);
  EXPECT_EQ(r.type, WindowEventType::kResized);
  EXPECT_EQ(r.width, 600);
  EXPECT_EQ(r.drawable_height, 1600);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Take(quit).type, WindowEventType::kQuit);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A real (hidden) window: resizing moves the letterbox and queued SDL input comes out translated.
TEST(WindowLiveTest, ResizeTitleAndQueuedInput) {
  WindowConfig config;
  config.hidden = true;
  config.title = "render test";
  config.msaa_samples = 0;  // llvmpipe leaks a buffer of an unused multisampled surface
  std::string error;
  auto window = Window::Create(config, &error);
  if (!window) GTEST_SKIP() << "no window: " << error;
  EXPECT_EQ(window->title(), "render test");
  window->SetTitle("renamed");
  EXPECT_EQ(window->title(), "renamed");
  EXPECT_EQ(window->letterbox().width, window->drawable_width());

  window->SetSize(1000, 1000);
  // Some drivers ignore the request, and the numbers below hold only for a 1000x1000 window.
  if (window->width() != 1000) GTEST_SKIP() << "this video driver does not resize windows";
  const float density = window->pixel_density();
  // 0.5625 is 1080 / 1920. At density 1 the width is 562.5, which lround takes up to 563.
  EXPECT_EQ(window->letterbox().width, static_cast<int>(std::lround(1000 * density * 0.5625f)));
  const Vec2 centre = window->WindowToReference({500, 500});
  EXPECT_NEAR(centre.x, 540, 1.0f);
  EXPECT_NEAR(centre.y, 960, 1.0f);
  window->SetFullscreen(true);  // may be refused without a screen, but never crashes
  window->SetFullscreen(false);

  WindowEvent e;
  // Empties the queue of events left by creating and resizing the window, so the loop further down
  // starts from the pushed click.
  while (window->PollEvent(&e)) {
  }
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.windowID = SDL_GetWindowID(window->sdl_window());
  down.button.button = SDL_BUTTON_LEFT;
  // Cut to a whole window coordinate. At density 1 one of them spans 1080 / 563, about 1.9
  // reference pixels, which is why x is checked with a tolerance of 2.5.
  down.button.x = static_cast<int>(window->ReferenceToWindow({1080, 0}).x);
  down.button.y = 0;
  // SDL_PushEvent returns 1 on success, 0 when a filter dropped the event and a negative number on
  // error.
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  bool seen = false;
  while (window->PollEvent(&e)) {
    // The driver may add events of its own, so everything but the press is passed over.
    if (e.type != WindowEventType::kPointerDown) continue;
    seen = true;
    EXPECT_NEAR(e.position.x, 1080, 2.5f);
    EXPECT_NEAR(e.position.y, 0, 0.01f);
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace engine
