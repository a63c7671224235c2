// The window game's own rules (frame time, pausing) and the console's screenshot command.
#include "app/window_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <vector>

#include "app/console.h"
#include "app/frame_pacer.h"
#include "app/render_scale.h"
#include "platform/image/file_io.h"
#include "platform/image/image_codec.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace {

namespace fs = std::filesystem;
using T = engine::WindowEventType;

TEST(FrameTimeTest, RealTimeClampedToASaneStep) {
  const std::pair<double, double> cases[] = {{1.0 / 60, 1.0 / 60},
                                             {0.0, 0.0},
                                             {0.25, kMaxFrameTime},
                                             {-0.01, 0.0},
                                             {1e9, kMaxFrameTime},
                                             {std::numeric_limits<double>::quiet_NaN(), 0.0},
                                             {std::numeric_limits<double>::infinity(), 0.0}};
  for (auto [real, step] : cases) EXPECT_DOUBLE_EQ(ClampFrameTime(real), step) << real;
}

// Frames of the given lengths (present included), each started when the pacer said: the waits it
// asked for, in milliseconds, at 60 frames a second.
TEST(FramePacerTest, SleepsOnlyForWhatIsLeftAndTrustsOnlyASwapThatWaits) {
  struct Case {
    const char* what;
    bool swapWaits;
    std::vector<double> frames, waits;
    bool swapPacesAfter;
  };
  const double p = 1000.0 / 60;
  const Case cases[] = {
      {"short frames, no swap interval", false, {5, 5, 5}, {p - 5, p - 5, p - 5}, false},
      {"a late frame is made up by the next", false, {25, 5, 5}, {0, 2 * p - 30, p - 5}, false},
      // The launch's first frame is such a stall: the two after it follow at once.
      {"a stall is forgiven, not made up", false, {100, 5, 5, 5}, {0, 0, 7 * p - 110, p - 5}, false},
      {"a swap that waits paces alone", true, {p, p, p, p, p, p, p, p, p, p}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"a queue's first buffers come back at once", true, {1, 1, 1, p, p, p, p, p, p, p}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"a swap that does not wait", true, {2, 2, 2, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, p - 2, p - 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    using Clock = FramePacer::Clock;
    Clock::time_point t{};
    FramePacer pacer(c.swapWaits, t);
    auto ms = [](double v) {
      return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(v));
    };
    ASSERT_EQ(c.frames.size(), c.waits.size());
    for (size_t i = 0; i < c.frames.size(); ++i) {
      t += ms(c.frames[i]);
      const Clock::time_point next = pacer.FrameDone(t, 60);
      const double wait = next > t ? std::chrono::duration<double, std::milli>(next - t).count() : 0;
      EXPECT_NEAR(wait, c.waits[i], 0.01) << "frame " << i + 1;
      if (next > t) t = next;
    }
    EXPECT_EQ(pacer.swapPaces(), c.swapPacesAfter);
  }
}

TEST(FramePacerTest, APauseIsNoFramesTime) {
  using Clock = FramePacer::Clock;
  Clock::time_point t{};
  FramePacer pacer(false, t);
  t += std::chrono::milliseconds(5);
  t = pacer.FrameDone(t, 60);
  t += std::chrono::seconds(3);  // paused
  pacer.Restart(t);
  t += std::chrono::milliseconds(5);
  // A full frame from the restart, not a burst to catch up three seconds.
  const double wait = std::chrono::duration<double, std::milli>(pacer.FrameDone(t, 60) - t).count();
  EXPECT_NEAR(wait, 1000.0 / 60 - 5, 0.01);
}

// A device whose frame costs `fullMs` at full resolution and less with fewer pixels; frames come
// no faster than the display's 60 a second.
struct SlowDevice {
  double fullMs;
  double Interval(float scale) const {
    return std::max(1000.0 / 60, fullMs * scale * scale);
  }
};

// Plays `seconds` of frames on `device` (its cost may change with time), following the scale.
// Returns the share of the time after `settle` seconds spent in late frames.
template <typename Cost>
double Play(RenderScale& scale, double seconds, double settle, Cost cost) {
  double t = 0, slow = 0;
  while (t < seconds) {
    const double ms = SlowDevice{cost(t)}.Interval(scale.scale());
    if (t >= settle && ms > 1000.0 / 60 * RenderScale::kLateBy) slow += ms / 1000.0;
    scale.Frame(ms);
    t += ms / 1000.0;
  }
  return slow / std::max(1e-9, seconds - settle);
}

TEST(RenderScaleTest, SettlesOnTheFinestScaleTheDeviceKeepsUpWithAndRarelyTriesAbove) {
  struct Case {
    double fullMs;
    float settled;
  } cases[] = {
      {10, 1.0f},    // a GPU: never lowered
      {22, 0.85f},   // 0.85 x 0.85 x 22 = 15.9 ms; 22 ms is late
      {30, 0.72f},   // 0.85 would be 21.7 ms
      {60, 0.5f},    // 0.6 would be 21.6 ms
      {200, 0.5f},   // never fast enough: the coarsest, and no lower
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fullMs);
    RenderScale scale;
    // Ten minutes: the tries above cost little once they have backed off.
    const double slowShare = Play(scale, 600, 10, [&](double) { return c.fullMs; });
    EXPECT_EQ(scale.scale(), c.settled);
    // Each try above costs one judged window; swinging between two scales would be about half.
    if (c.fullMs < 100) {
      EXPECT_LT(slowShare, 0.03);
    }
  }
}

TEST(RenderScaleTest, ClimbsBackWhenFreedAndTellsSingleStallsFromMissedBeats) {
  RenderScale scale;
  // Busy for a minute (another program drawing), then free.
  Play(scale, 60, 0, [](double) { return 45.0; });
  EXPECT_LT(scale.scale(), 0.72f);
  Play(scale, 240, 0, [](double) { return 10.0; });
  EXPECT_EQ(scale.scale(), 1.0f);

  // A long frame now and then (a scene load) at full speed moves nothing.
  RenderScale steady;
  for (int i = 0; i < 3000; ++i) steady.Frame(i % 20 == 0 ? 400.0 : 1000.0 / 60);
  EXPECT_EQ(steady.scale(), 1.0f);
  // On a display's beat, frames that miss come a whole frame late: one in five missing is too slow,
  // though most frames are on time.
  RenderScale beat;
  for (int i = 0; i < RenderScale::kWindow; ++i) beat.Frame(i % 5 == 0 ? 2000.0 / 60 : 1000.0 / 60);
  EXPECT_EQ(beat.scale(), RenderScale::kSteps[1]);
  // Nor does the game's own slow work (a loading screen making its pictures): drawing fewer pixels
  // would not help it.
  for (int i = 0; i < 3 * RenderScale::kWindow; ++i) steady.Frame(60, 55);
  EXPECT_EQ(steady.scale(), 1.0f);
  // Nor do times that are no interval at all.
  for (double bad : {-5.0, std::nan(""), -1e9}) steady.Frame(bad);
  EXPECT_EQ(steady.scale(), 1.0f);
}

TEST(RenderScaleTest, RestartForgetsTheFramesJudgedSoFar) {
  RenderScale scale;
  for (int i = 0; i < RenderScale::kWindow - 1; ++i) scale.Frame(40);
  scale.Restart();  // a pause: those slow frames were the tab in the background
  for (int i = 0; i < RenderScale::kWindow - 1; ++i) scale.Frame(1000.0 / 60);
  scale.Frame(40);
  EXPECT_EQ(scale.scale(), 1.0f);
  for (int i = 0; i < RenderScale::kWindow; ++i) scale.Frame(40);
  EXPECT_EQ(scale.scale(), RenderScale::kSteps[1]);
}

TEST(PauseStateTest, FocusAndMinimiseBothPause) {
  struct Step {
    T event;
    bool changed, paused;
  };
  const Step steps[] = {
      {T::kPointerDown, false, false}, {T::kFocusLost, true, true},  {T::kFocusLost, false, true},
      {T::kFocusGained, true, false},  {T::kMinimized, true, true},  {T::kFocusLost, false, true},
      {T::kRestored, false, true},  // restored but still without focus
      {T::kFocusGained, true, false},  {T::kRestored, false, false},
  };
  PauseState pause;
  EXPECT_FALSE(pause.paused()) << "a new window plays";
  int i = 0;
  for (const Step& s : steps) {
    EXPECT_EQ(pause.Apply(s.event), s.changed) << "step " << i << " " << engine::ToString(s.event);
    EXPECT_EQ(pause.paused(), s.paused) << "step " << i;
    ++i;
  }
}

TEST(FeedWindowEventTest, PointersAndTextReachTheGame) {
  engine::Engine game{engine::EngineOptions{}};
  engine::ui::Install(game);
  engine::GameObject* canvas = game.CreateObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* box = game.CreateObject("Field", canvas);
  box->AddComponent<engine::ui::RectTransform>();
  auto* label = box->AddComponent<engine::ui::Text>();
  auto* field = box->AddComponent<engine::ui::InputField>();
  field->textComponent = label;
  game.Tick(1.0 / 60);

  auto event = [](T type) {
    engine::WindowEvent e;
    e.type = type;
    return e;
  };
  engine::WindowEvent press = event(T::kPointerDown);
  press.position = {300, 400};
  press.button = 3;  // a right click presses nothing
  FeedWindowEvent(game, press);
  game.Tick(1.0 / 60);
  EXPECT_FALSE(game.input().GetMouseButton());
  press.button = 1;
  FeedWindowEvent(game, press);
  game.Tick(1.0 / 60);
  EXPECT_TRUE(game.input().GetMouseButton());
  EXPECT_FLOAT_EQ(game.input().mousePosition().x, 300);
  engine::WindowEvent release = event(T::kPointerUp);
  release.position = {300, 400};
  FeedWindowEvent(game, release);
  game.Tick(1.0 / 60);
  EXPECT_FALSE(game.input().GetMouseButton());

  engine::ui::EventsOf(game)->SetFocus(field);
  engine::WindowEvent typed = event(T::kTextInput);
  typed.text = "Ayşe!";
  FeedWindowEvent(game, typed);
  engine::WindowEvent back = event(T::kKeyDown);
  back.key = engine::Key::kBackspace;
  FeedWindowEvent(game, back);
  game.Tick(1.0 / 60);
  EXPECT_EQ(field->text, "Ayşe");
  engine::WindowEvent enter = event(T::kKeyDown);
  enter.key = engine::Key::kEnter;
  FeedWindowEvent(game, enter);
  game.Tick(1.0 / 60);
  EXPECT_FALSE(field->isFocused()) << "enter ends the edit";
}

class ConsoleScreenshotTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("encore-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    GameOptions options;
    options.gameData = ENCORE_TEST_DATA_DIR;
    options.dataDir = dir_ / "data";
    options.seed = 7;
    console_ = std::make_unique<Console>(options, out_, err_);
  }
  void TearDown() override {
    console_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
  std::ostringstream out_, err_;
  std::unique_ptr<Console> console_;
};

TEST_F(ConsoleScreenshotTest, WritesTheFrameAtTheAskedSize) {
  ASSERT_EQ(console_->Execute("start"), Console::kGoOn);
  console_->SetScreenshotSize(135, 240);
  const fs::path file = dir_ / "shot.png";
  const int r = console_->Execute("screenshot " + file.string());
  if (r != Console::kGoOn && err_.str().find("no GL ES 3 context") != std::string::npos)
    GTEST_SKIP() << err_.str();
  ASSERT_EQ(r, Console::kGoOn) << err_.str();
  EXPECT_EQ(out_.str(), "") << "an action prints nothing";
  auto bytes = engine::ReadFileBytes(file);
  ASSERT_TRUE(bytes);
  engine::DecodeResult png = engine::DecodePng(*bytes);
  ASSERT_TRUE(png.ok()) << png.error;
  EXPECT_EQ(png.image->width, 135);
  EXPECT_EQ(png.image->height, 240);

  // Bad lines are refused with a message, and nothing is written.
  const std::string lines[] = {"screenshot", "screenshot a.png b.png",
                               "screenshot " + (dir_ / "missing" / "dir" / "x.png").string()};
  for (const std::string& line : lines) {
    err_.str("");
    EXPECT_EQ(console_->Execute(line), Console::kBadCommand) << line;
    EXPECT_NE(err_.str().find("screenshot"), std::string::npos) << err_.str();
  }
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
