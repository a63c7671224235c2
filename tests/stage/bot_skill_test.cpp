// A bot's hand at a skill: full skill is the exact, prompt hand the bots were made with; a lesser
// one starts a gesture no sooner than its reaction after the cue, lags that long on a held slider
// and misses its aim by the skill's spread, the same way again for the same seed. The driver gives
// the bots it makes its skill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "stage/bot.h"
#include "stage/bot_finger.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;

struct Seen {
  double time;
  PointerEvent::Type type;
  Vec2 at;
};

class BotSkillTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // Runs `seconds` of frames: `each` (the bot's part of a frame) and the finger's step, then takes
  // the events the finger queued for the frame.
  std::vector<Seen> Play(stage::BotFinger& finger, double seconds,
                         const std::function<void()>& each = {}) {
    std::vector<Seen> seen;
    for (double t = 0; t < seconds; t += kFrame) {
      if (each) each();
      finger.Step(game_);
      std::vector<PointerEvent> events;
      std::vector<engine::TextEvent> text;
      game_.input().BeginFrame(events, text);
      for (const PointerEvent& e : events) seen.push_back({game_.time(), e.type, e.position});
      game_.Tick(kFrame);
    }
    return seen;
  }
  double now() const { return game_.time(); }

  static stage::BotSkill Fixed(float reaction, float aim, std::uint64_t seed = 1) {
    stage::BotSkill s;
    s.level = 0.5f;
    s.reactionMin = s.reactionMax = reaction;
    s.aim = aim;
    s.seed = seed;
    return s;
  }

  engine::Engine game_{engine::EngineOptions{}};
};

bool SameEvents(const std::vector<Seen>& a, const std::vector<Seen>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].time - b[i].time) > 1e-6 || a[i].type != b[i].type ||
        a[i].at.x != b[i].at.x || a[i].at.y != b[i].at.y)
      return false;
  return true;
}

TEST_F(BotSkillTest, FullSkillPlaysEveryGestureAsAskedAndALesserOneDoesNot) {
  // A tap, a swipe and a held slider dragged twice: the same events with a default finger and a
  // full-skill one of any seed; a slow, careless finger differs.
  auto gestures = [&](stage::BotFinger& f) {
    f.Tap({300, 900}, 0.2f);
    f.Swipe({540, 1200}, {540, 900});
    f.Hold({540, 1600});
    int frame = 0;
    return Play(f, 1.5, [&] {
      ++frame;
      if (frame == 50) f.DragTo({600, 1600});
      if (frame == 60) f.DragTo({700, 1600});
      if (frame == 70) f.Release();
    });
  };
  stage::BotFinger plain;
  const std::vector<Seen> asked = gestures(plain);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front().type, PointerEvent::Type::Down);
  EXPECT_NEAR(asked.front().time, 0.2, kFrame);  // the tap, when asked
  stage::BotFinger full;
  full.SetSkill(stage::BotSkill::Level(1, 12345));
  EXPECT_TRUE(full.skill().full());
  game_.Tick(10);  // the same gestures later on: compare times from the start
  const double offset = now();
  std::vector<Seen> again = gestures(full);
  for (Seen& s : again) s.time -= offset;
  EXPECT_TRUE(SameEvents(asked, again));

  stage::BotFinger slow;
  slow.SetSkill(stage::BotSkill::Level(0, 12345));
  game_.Tick(10);
  const double slowStart = now();
  std::vector<Seen> careless = gestures(slow);
  ASSERT_FALSE(careless.empty());
  EXPECT_GE(careless.front().time - slowStart, 0.25 - 1e-6);  // a casual reaction before the tap
  EXPECT_FALSE(SameEvents(asked, careless));
}

TEST_F(BotSkillTest, ReactionRunsFromTheCueAndNeverDelaysABotThatWaitedLonger) {
  struct Case {
    float after, sinceCue;
    double pressAfter;  // seconds from the asking to the press
  } cases[] = {
      {0, 0, 0.4},     // answering the cue at once: the whole reaction
      {0, 0.3f, 0.1},  // the bot saw it 0.3 s ago: the rest of the reaction
      {0, 0.5f, 0},    // it waited longer than the reaction (for the rhythm): no delay
      {0.6f, 0, 0.6},  // it wants the tap later than the reaction anyway
  };
  for (const Case& c : cases) {
    stage::BotFinger finger;
    finger.SetSkill(Fixed(0.4f, 0));
    const double asked = now();
    finger.Tap({100, 100}, c.after, c.sinceCue);
    const std::vector<Seen> seen = Play(finger, 1.0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].time - asked, c.pressAfter, kFrame + 1e-6) << c.after << " " << c.sinceCue;
    EXPECT_EQ(seen[0].at.x, 100);  // no aim spread: on target
  }
}

TEST_F(BotSkillTest, MissesSpreadAsTheSkillSaysAndRepeatForTheirSeed) {
  constexpr int kTaps = 400;
  constexpr float kAim = 30;
  auto taps = [&](std::uint64_t seed) {
    stage::BotFinger finger;
    finger.SetSkill(Fixed(0, kAim, seed));
    std::vector<Vec2> at;
    for (int i = 0; i < kTaps; ++i) {
      finger.Tap({540, 960});
      for (const Seen& s : Play(finger, 0.1))
        if (s.type == PointerEvent::Type::Down) at.push_back(s.at);
    }
    return at;
  };
  const std::vector<Vec2> a = taps(7), b = taps(7), c = taps(8);
  ASSERT_EQ(a.size(), static_cast<size_t>(kTaps));
  double sum = 0, squares = 0, widest = 0;
  for (const Vec2& p : a) {
    sum += p.x - 540;
    squares += (p.x - 540) * (p.x - 540) + (p.y - 960) * (p.y - 960);
    widest = std::max({widest, std::fabs(p.x - 540.0), std::fabs(p.y - 960.0)});
  }
  const double spread = std::sqrt(squares / (2 * kTaps));
  EXPECT_NEAR(spread, kAim, 0.12 * kAim);
  EXPECT_NEAR(sum / kTaps, 0, kAim / 4);
  EXPECT_LE(widest, 2.5 * kAim + 1e-3);  // never across the screen
  bool same = true, differs = false;
  for (int i = 0; i < kTaps; ++i) {
    same = same && a[i].x == b[i].x && a[i].y == b[i].y;
    differs = differs || a[i].x != c[i].x;
  }
  EXPECT_TRUE(same) << "the same seed misses the same way";
  EXPECT_TRUE(differs) << "another seed misses otherwise";
}

TEST_F(BotSkillTest, AHeldSliderFollowsItsBotAReactionLateAndMissesOnlyAlongItsTrack) {
  constexpr float kReaction = 0.3f, kAim = 20;
  stage::BotFinger finger;
  finger.SetSkill(Fixed(kReaction, kAim));
  const double start = now();
  finger.Hold({540, 1600});
  std::vector<std::pair<double, float>> wanted;  // when each drag was asked for, and where to
  int frame = 0;
  const std::vector<Seen> seen = Play(finger, 2.0, [&] {
    ++frame;
    if (frame > 30 && frame <= 90) {
      const float x = 300 + 8.0f * frame;
      wanted.push_back({now(), x});
      finger.DragTo({x, 1600});
    }
    if (frame == 91) finger.Release();
  });
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().type, PointerEvent::Type::Down);
  EXPECT_NEAR(seen.front().time - start, kReaction, kFrame);
  size_t moves = 0;
  for (const Seen& s : seen) {
    EXPECT_EQ(s.at.y, 1600) << "a thumb on a slider stays on its track";
    if (s.type == PointerEvent::Type::Up) {
      EXPECT_NEAR(s.time - wanted.back().first, kReaction + kFrame, kFrame)
          << "the release comes as late";
    }
    if (s.type != PointerEvent::Type::Move) continue;
    // Each drag lands where it was wanted a reaction ago, off by the thumb's miss.
    ASSERT_LT(moves, wanted.size());
    const auto [asked, x] = wanted[moves++];
    EXPECT_NEAR(s.time - asked, kReaction, kFrame + 1e-6);
    EXPECT_LE(std::fabs(s.at.x - x), 2.5f * kAim + 1e-3f);
  }
  EXPECT_EQ(moves, wanted.size()) << "no drag is lost on the way";
}

// A bot of the driver's making, for the one test that switches it on.
struct SkillProbeBot final : stage::Bot {
  stage::BotFinger finger;
  void Step(engine::Engine&) override {}
  bool Attached() const override { return true; }
  void Release(engine::Engine&) override {}
};
SkillProbeBot* gMade = nullptr;
bool gMakeProbe = false;

TEST_F(BotSkillTest, TheDriversBotsPlayAtItsSkillEachWithItsOwnDraws) {
  stage::RegisterBot(
      {"SkillProbe", [](engine::Engine&, stage::BotStyle) -> std::unique_ptr<stage::Bot> {
         if (!gMakeProbe) return nullptr;
         auto bot = std::make_unique<SkillProbeBot>();
         gMade = bot.get();
         return bot;
       }});
  gMakeProbe = true;
  const stage::BotSkill skill = stage::BotSkill::Level(0.25f, 99);
  stage::BotDriver driver(stage::BotStyle::kWin, skill);
  driver.Step(game_);
  ASSERT_NE(gMade, nullptr);
  EXPECT_EQ(driver.playing(), "SkillProbe");
  const stage::BotSkill first = gMade->finger.skill();
  EXPECT_EQ(first.reactionMax, skill.reactionMax);
  EXPECT_EQ(first.aim, skill.aim);
  // A second driver of the same skill makes the same first bot; its next bot draws otherwise.
  stage::BotDriver twin(stage::BotStyle::kWin, skill);
  twin.Step(game_);
  EXPECT_EQ(gMade->finger.skill().seed, first.seed);
  twin.Stop(game_);
  twin.Step(game_);
  EXPECT_NE(gMade->finger.skill().seed, first.seed);
  gMakeProbe = false;
  driver.Stop(game_);
  twin.Stop(game_);
  // Outside a driver a finger is full skill.
  EXPECT_TRUE(stage::BotFinger().skill().full());
}

}  // namespace
