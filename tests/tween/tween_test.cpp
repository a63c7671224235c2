/*
 * Drives TweenManager with hand-picked time steps and checks the values, callbacks and handles
 * that result. A tween is created with a getter, a setter, an end value and a duration, shaped
 * through the returned handle, and moved only by Update. Its start is read once any delay is over;
 * each later step then writes the value, runs the update callback and, at the end, the completion
 * callback. The fixture holds one manager and one float that many tests share, while table-driven
 * tests mostly build a new manager for each row. Bad input is checked by counting error lines in
 * the log, which each count empties.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace engine {
namespace {

// The length of one update in the tests that count frames.
constexpr float kFrame = 1.0f / 60.0f;

// Common ground for the tests: a manager, a float to animate and a count of its writes. Tweens
// from FloatTo refer to these members, so a test that changes value moves the object under a
// running tween.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    // Discards lines left by earlier tests, so that TweenErrors starts from zero.
    Log::TakeRecent();
  }

  // Tweens `value`; counts setter calls.
  TweenHandle FloatTo(float end, float duration) {
    return tweens.To([this] { return value; },
                     [this](float v) {
                       value = v;
                       ++sets;
                     },
                     end, duration);
  }

  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) tweens.Update(dt);
  }

  // Each call empties the log, so it counts the errors since the previous call. Calling it twice
  // in a row gives 0 the second time.
  static int TweenErrors() {
    int errors = 0;
    for (const std::string& line : Log::TakeRecent()) {
      if (line.find("[tween] error") != std::string::npos) ++errors;
    }
    return errors;
  }

  TweenManager tweens;
  float value = 0;
  int sets = 0;
};

TEST_F(TweenTest, UnsetEaseIsOutQuad) {
  value = 0;
  FloatTo(10, 1);
  tweens.Update(0.5f);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 of 10 is 7.5. A linear default would
  // give 5.
  EXPECT_FLOAT_EQ(value, 7.5f);

  tweens.KillAll();
  value = 0;
  // The later call wins, and Unset brings the default back rather than keeping Linear: the value
  // at 0.25 is 4.375, not 2.5.
  FloatTo(10, 1).SetEase(Ease::Linear).SetEase(Ease::Unset);
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(value, 10 * Evaluate(Ease::OutQuad, 0.25f));
}

TEST_F(TweenTest, LerpKindsInterpolatePerComponent) {
  Vec2 v2{0, 10};
  Vec3 v3{1, 2, 3};
  Color color{0, 0, 0, 0};
  tweens.To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{10, 0}, 1).SetEase(Ease::Linear);
  tweens.To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, 2, -1}, 1).SetEase(Ease::Linear);
  tweens.To([&] { return color; }, [&](Color c) { color = c; }, Color{1, 0.5f, 0, 1}, 1)
      .SetEase(Ease::Linear);
  tweens.Update(0.5f);
  EXPECT_EQ(v2, (Vec2{5, 5}));
  EXPECT_EQ(v3, (Vec3{2, 2, 1}));
  EXPECT_EQ(color, (Color{0.5f, 0.25f, 0, 0.5f}));
  // The last step must write the given end itself, so exact comparison is right here.
  tweens.Update(0.5f);
  EXPECT_EQ(v3, (Vec3{3, 2, -1}));
  EXPECT_EQ(color, (Color{1, 0.5f, 0, 1}));
}

TEST_F(TweenTest, EndValueOfOtherTypeConvertsToTheGetterKind) {
  // A literal 0 must not turn an opacity fade into an int tween.
  value = 1;
  // The end is an int but the getter returns a float, and the getter decides. An int tween could
  // only write 0 or 1 at half time, never 0.5.
  tweens.To([this] { return value; }, [this](float v) { value = v; }, 0, 1).SetEase(Ease::Linear);
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  value = 0;
  int completions = 0;
  TweenHandle h =
      FloatTo(10, 1).SetEase(Ease::Linear).SetDelay(1).OnComplete([&] { ++completions; });
  tweens.Update(0.5f);
  EXPECT_EQ(sets, 0);   // waiting: the setter is not touched
  value = 4;            // the game moves the object meanwhile
  // The time left over from the delay counts towards the tween. With 0.5 s of its 1 s played, it
  // runs from the 4 read at that moment: 4 + 0.5 * 6 = 7.
  tweens.Update(1.0f);  // 0.5 s past the delay
  EXPECT_FLOAT_EQ(value, 7);
  tweens.Update(0.5f);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(h.IsActive());
}

// One moment in the life of a looping tween that goes from 0 to 10 in 1 s per loop; time is the
// total played, over all loops.
struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  Ease ease;
  double time;
  float expected;
  bool finished;
};

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  // At 1.25 s the second loop is a quarter through. Restart gives 2.5, while yoyo runs the curve
  // backwards and reads it at 0.75, giving 7.5. With OutQuad that reading is 1 - 0.25 * 0.25, so
  // 9.375; easing the way back afresh would give 5.625.
  const LoopCase cases[] = {
      {"restart 2, first loop", 2, LoopType::Restart, Ease::Linear, 0.5, 5, false},
      {"restart 2, second loop", 2, LoopType::Restart, Ease::Linear, 1.25, 2.5f, false},
      {"restart 2, end", 2, LoopType::Restart, Ease::Linear, 2, 10, true},
      {"yoyo 2, out", 2, LoopType::Yoyo, Ease::Linear, 0.5, 5, false},
      {"yoyo 2, back", 2, LoopType::Yoyo, Ease::Linear, 1.25, 7.5f, false},
      {"yoyo 2 ends on the start", 2, LoopType::Yoyo, Ease::Linear, 2, 0, true},
      {"yoyo 3 ends on the end", 3, LoopType::Yoyo, Ease::Linear, 3, 10, true},
      {"yoyo back is the curve mirrored in time", 2, LoopType::Yoyo, Ease::OutQuad, 1.25, 9.375f,
       false},
      {"endless yoyo, even loop", -1, LoopType::Yoyo, Ease::Linear, 100.25, 2.5f, false},
      {"endless yoyo, odd loop", -1, LoopType::Yoyo, Ease::Linear, 101.25, 7.5f, false},
      {"endless restart", -1, LoopType::Restart, Ease::Linear, 7.75, 7.5f, false},
      {"past the end stays at the end", 1, LoopType::Restart, Ease::Linear, 50, 10, true},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    TweenManager manager;
    float v = 0;
    bool done = false;
    manager.To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1)
        .SetLoops(c.loops, c.type)
        .SetEase(c.ease)
        .OnComplete([&] { done = true; });
    // Reach the time in frame-sized steps, then one last exact step.
    const int steps = static_cast<int>(c.time / 0.25);
    for (int i = 0; i < steps; ++i) manager.Update(0.25f);
    // The listed times are multiples of 0.25, which floats hold exactly, so this step is 0 here
    // and must leave the value as it is.
    manager.Update(static_cast<float>(c.time - steps * 0.25));
    EXPECT_NEAR(v, c.expected, 1e-4);
    EXPECT_EQ(done, c.finished);
    // A finished tween leaves the manager within the update that completes it.
    EXPECT_EQ(manager.Count(), c.finished ? 0 : 1);
  }
}

TEST_F(TweenTest, CompletesOnTheFrameItsTimeIsReached) {
  struct Case {
    float duration;
    float delay;
    int frame;  // 1/60 s frames until complete
  };
  // 120 float steps of 1/60 sum to 1.9999988: a float clock would finish 2 s a frame late.
  for (const Case& c : {Case{1, 0, 60}, Case{2, 0, 120}, Case{3, 0, 180}, Case{6, 0, 360},
                        Case{1.5f, 1, 150}, Case{6, 1, 420}}) {
    SCOPED_TRACE(testing::Message() << c.duration << " s after " << c.delay << " s");
    TweenManager manager;
    float fill = 0;
    // Frames count from 1, so 0 can stand for not completed yet.
    int completed_at = 0;
    int frame = 0;
    manager.To([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, c.duration)
        .SetDelay(c.delay)
        .OnComplete([&] { completed_at = frame; });
    // The callback reads frame by reference while Update runs and so stores the current frame. The
    // five spare frames let a late finish show its real number instead of 0.
    for (frame = 1; frame <= c.frame + 5 && completed_at == 0; ++frame) manager.Update(kFrame);
    EXPECT_EQ(completed_at, c.frame);
    EXPECT_EQ(fill, 1.0f);
  }
}

TEST_F(TweenTest, CallbackOrderIsSetThenUpdateThenComplete) {
  std::vector<std::string> calls;
  tweens
      .To([&] { return value; },
          [&](float v) {
            value = v;
            calls.push_back("set");
          },
          1.0f, 2 * kFrame)
      .OnUpdate([&] { calls.push_back("update " + std::to_string(value)); })
      .OnComplete([&] { calls.push_back("complete " + std::to_string(value)); });
  // The tween lasts two frames; the third proves that nothing is called after completion. With the
  // default OutQuad, the first frame already reaches 0.75.
  Frames(3);
  const std::vector<std::string> expected = {"set", "update 0.750000", "set", "update 1.000000",
                                             "complete 1.000000"};
  EXPECT_EQ(calls, expected);
}

TEST_F(TweenTest, RelativeEndIsStartPlusGiven) {
  value = 3;
  // The end becomes 3 + 2 = 5, measured from the start value.
  FloatTo(2, 1).SetRelative();
  tweens.Update(1);
  EXPECT_EQ(value, 5);

  Vec3 turn{350, 0, 0};
  // A relative turn is taken as given, not the short way.
  tweens.RotateTo([&] { return turn; }, [&](Vec3 v) { turn = v; }, Vec3{270, 0, 0}, 1)
      .SetRelative()
      .SetEase(Ease::Linear);
  tweens.Update(0.5f);
  // 270 degrees are added to 350, so halfway is 485 and the end 620. Wrapping the turn to -90
  // would end at 260 instead.
  EXPECT_FLOAT_EQ(turn.x, 350 + 135);
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(turn.x, 620);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
  struct Case {
    const char* name;
    // Builds the row's tween on a given manager and returns its handle, so the loop below can add
    // the common options to tweens of different value kinds.
    std::function<TweenHandle(TweenManager&)> make;
    int frames;  // 1/60 s frames until complete
  };
  float f = 10;
  int i = -4;
  Vec2 v2{1, 1};
  Vec3 v3{0, 0, 0};
  Color c{0, 0, 0, 0};
  Vec3 rot{350, 0, 0};
  // Once speed-based, the last argument is units per second. The Vec3 row covers 5 units at 7/s,
  // which is 42.86 frames, so it completes on frame 43. The color length over four channels is 2,
  // hence 2 s. In the relative row only the size of the given -2 counts: 2 / 4 is 0.5 s, or 30
  // frames.
  const Case cases[] = {
      {"float |10 - 0| at 5/s",
       [&](TweenManager& m) { return m.To([&] { return f; }, [&](float x) { f = x; }, 0, 5); },
       120},
      {"int |6 - -4| at 20/s",
       [&](TweenManager& m) { return m.To([&] { return i; }, [&](int x) { i = x; }, 6, 20); }, 30},
      {"Vec2 length (3, 4) at 10/s",
       [&](TweenManager& m) {
         return m.To([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{4, 5}, 10);
       },
       30},
      {"Vec3 length (0, 3, 4) at 7/s (the performer's walk)",
       [&](TweenManager& m) {
         return m.To([&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3{0, 3, 4}, 7);
       },
       43},
      {"Color length (1, 1, 1, 1) at 1/s",
       [&](TweenManager& m) {
         return m.To([&] { return c; }, [&](Color x) { c = x; }, Color{1, 1, 1, 1}, 1);
       },
       120},
      {"Euler: the short way 350 -> 10 is 20 degrees, at 40/s",
       [&](TweenManager& m) {
         return m.RotateTo([&] { return rot; }, [&](Vec3 x) { rot = x; }, Vec3{10, 0, 0}, 40);
       },
       30},
      {"relative: |given| at 4/s",
       [&](TweenManager& m) {
         return m.To([&] { return f; }, [&](float x) { f = x; }, -2, 4).SetRelative();
       },
       30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TweenManager manager;
    int done_at = 0, frame = 0;
    k.make(manager).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { done_at = frame; });
    // The limit lies well above the longest row, 120 frames, and ends the loop when a tween never
    // completes.
    for (frame = 1; frame < 400 && done_at == 0; ++frame) manager.Update(kFrame);
    EXPECT_EQ(done_at, k.frames);
  }
  EXPECT_EQ(v3, (Vec3{0, 3, 4}));
  EXPECT_EQ(rot, (Vec3{10, 0, 0}));
}

TEST_F(TweenTest, SpeedBasedMeasuresFromTheValueAtStart) {
  value = 0;
  int done_at = 0, frame = 0;
  // The distance may only be measured once the delay is over. Measuring at creation would give 10
  // / 5 = 2 s and completion on frame 135.
  FloatTo(10, 5).SetSpeedBased().SetDelay(0.5f).OnComplete([&] { done_at = frame; });
  tweens.Update(0.25f);
  value = 5;  // closer by the time the delay ends: 1 s instead of 2
  for (frame = 1; frame < 200 && done_at == 0; ++frame) tweens.Update(kFrame);
  EXPECT_EQ(done_at, 75);  // 0.25 s of delay left + 1 s
}

TEST_F(TweenTest, SpeedBasedWithoutSpeedFinishesAtOnceWithAnError) {
  value = 0;
  bool done = false;
  // Speed 0 gives no usable duration. The tween jumps to its end and completes normally, so code
  // waiting for the callback is not left hanging.
  FloatTo(10, 0).SetSpeedBased().OnComplete([&] { done = true; });
  tweens.Update(kFrame);
  EXPECT_TRUE(done);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(TweenErrors(), 1);
}

TEST_F(TweenTest, EulerTurnsTheShortWayPerAxis) {
  struct Case {
    Vec3 start, end, halfway;
  };
  const Case cases[] = {
      {{350, 10, 0}, {10, 350, 180}, {360, 0, 90}},    // +20, -20, +180 (180 itself is not wrapped)
      {{180, -90, 0}, {0, 270, 750}, {270, -90, 15}},  // -180 wraps to +180; 270 = -90; 750 = 30
  };
  for (const Case& c : cases) {
    TweenManager manager;
    Vec3 rot = c.start;
    manager.RotateTo([&] { return rot; }, [&](Vec3 v) { rot = v; }, c.end, 1).SetEase(Ease::Linear);
    // Values on the way are not brought back into 0 to 360: 350 turning by 20 passes through 360.
    manager.Update(0.5f);
    EXPECT_NEAR(rot.x, c.halfway.x, 1e-4);
    EXPECT_NEAR(rot.y, c.halfway.y, 1e-4);
    EXPECT_NEAR(rot.z, c.halfway.z, 1e-4);
    manager.Update(0.5f);
    // The last write uses the given end, not start plus turn. In the second row those differ: x
    // would stop at 360 instead of 0, and z at 30 instead of 750.
    EXPECT_EQ(rot, c.end);  // exactly the given end once finished
  }
}

TEST_F(TweenTest, IntRoundsToNearest) {
  struct Case {
    int start, end;
    float time;
    int expected;
  };
  // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. The last row needs more
  // precision than a float has, which would turn 123456789 into 123456792.
  const Case cases[] = {
      {0, 10, 0.24f, 2},
      {0, 10, 0.25f, 3},
      {0, 10, 0.26f, 3},
      {0, -10, 0.25f, -3},
      {5, 6, 0.49f, 5},
      {5, 6, 0.5f, 6},
      {0, 123456789, 1, 123456789},
  };
  for (const Case& c : cases) {
    TweenManager manager;
    int n = c.start;
    manager.To([&] { return n; }, [&](int v) { n = v; }, c.end, 1).SetEase(Ease::Linear);
    manager.Update(c.time);
    EXPECT_EQ(n, c.expected) << c.start << " -> " << c.end << " at " << c.time;
  }
}

TEST_F(TweenTest, TweenOfDeadTargetIsDroppedSilently) {
  auto target = std::make_shared<int>(0);
  int gets = 0, callbacks = 0;
  // SetTarget takes an address, by which tweens are found, and a token, which tells whether the
  // target still lives. The token must not keep the target alive, or the reset below would have no
  // effect.
  TweenHandle h = tweens
                      .To(
                          [&] {
                            ++gets;
                            return value;
                          },
                          [&](float v) {
                            value = v;
                            ++sets;
                          },
                          1.0f, 1)
                      .SetTarget(target.get(), target)
                      .OnUpdate([&] { ++callbacks; })
                      .OnComplete([&] { ++callbacks; });
  tweens.Update(0.5f);
  EXPECT_EQ(sets, 1);
  // Saved before the reset, as get() returns null afterwards.
  const void* id = target.get();
  target.reset();
  // The target's memory may be reused by a new object: a dead token is never "tweening".
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(tweens.IsTweening(id));
  EXPECT_EQ(tweens.Count(), 1);  // until the update that drops it
  // This step would finish the tween, but the dead target is noticed first: no write, no update
  // and no completion. The counts of 1 stem from the first update, and the getter ran just once,
  // at the start.
  tweens.Update(0.5f);
  EXPECT_EQ(gets, 1);
  EXPECT_EQ(sets, 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(tweens.Count(), 0);
  EXPECT_EQ(TweenErrors(), 0);

  // A token that was already dead when bound counts as dead too.
  auto gone = std::make_shared<int>(0);
  std::weak_ptr<const void> token = gone;
  gone.reset();
  // Any address can identify the target; here the dead token alone decides that the tween is
  // dropped before it writes.
  FloatTo(5, 1).SetTarget(&token, token);
  tweens.Update(1);
  EXPECT_EQ(sets, 1);
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, UnsafeModeStillDropsButLogsAnError) {
  TweenManager manager(TweenOptions{.safe_mode = false});
  auto target = std::make_shared<int>(0);
  // The token works without an address too. With safe_mode off the setter is still not called, but
  // the drop is logged as an error.
  manager.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1)
      .SetTarget(nullptr, target);
  target.reset();
  manager.Update(0.5f);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(TweenErrors(), 1);
}

// Starts each test a quarter of the way in: three linear tweens stand at 2.5, two of them bound to
// a and one to b.
class KillTest : public TweenTest {
 protected:
  // Two tweens on target a (one yoyo beat, one fade), one on b.
  void SetUp() override {
    TweenTest::SetUp();
    for (float* v : {&beat, &fade, &other}) {
      const void* id = v == &other ? static_cast<const void*>(&b) : &a;
      // The pointer is captured by value, because the loop variable is gone by the time the tween
      // runs.
      TweenHandle h = tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 1);
      h.SetEase(Ease::Linear).SetTarget(id).OnUpdate([this] { ++updates; }).OnComplete([this] {
        ++completions;
      });
      if (v == &beat) h.SetLoops(2, LoopType::Yoyo);
    }
    tweens.Update(0.25f);
    // The step above ran three update callbacks; clearing the count lets the tests expect just
    // what they cause themselves.
    updates = 0;
  }

  int a = 0, b = 0;
  float beat = 0, fade = 0, other = 0;
  int updates = 0, completions = 0;
};

TEST_F(KillTest, KillWithoutCompleteJustRemoves) {
  EXPECT_EQ(tweens.KillTarget(&a), 2);
  EXPECT_FALSE(tweens.IsTweening(&a));
  EXPECT_TRUE(tweens.IsTweening(&b));
  // Only the tween on b is left to move. The two killed ones keep the value they had, without
  // being set to start or end.
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(beat, 2.5f);
  EXPECT_FLOAT_EQ(fade, 2.5f);
  EXPECT_FLOAT_EQ(other, 5);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.Count(), 1);
}

TEST_F(KillTest, KillWithCompleteJumpsToTheFinalState) {
  EXPECT_EQ(tweens.KillTarget(&a, /*complete=*/true), 2);
  EXPECT_EQ(beat, 0);  // yoyo of 2 loops rests on its start
  EXPECT_EQ(fade, 10);
  // Completing runs the full last step of each tween, so both the update and the completion
  // callback fire once per tween.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completions, 2);
  EXPECT_FLOAT_EQ(other, 2.5f);
  // The tweens are already gone, so the second call finds none and runs no callback again.
  EXPECT_EQ(tweens.KillTarget(&a, true), 0);
}

TEST_F(KillTest, KillAllAndHandleKill) {
  TweenHandle h = FloatTo(1, 1).OnComplete([this] { ++completions; });
  // The tween has not had an update yet; completing it must still write the end and call back.
  h.Kill(/*complete=*/true);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(h.IsActive());
  h.Kill(true);  // dead handle: nothing
  EXPECT_EQ(completions, 1);

  // Without the complete argument the tweens are dropped where they stand and no completion runs.
  tweens.KillAll();
  EXPECT_EQ(tweens.Count(), 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletingATweenThatHasNotStartedReadsItsStartNow) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    bool relative;
    float expected;  // from a start of 3, given 10
  };
  const Case cases[] = {
      {"plain", 1, LoopType::Restart, false, 10},
      {"relative", 1, LoopType::Restart, true, 13},
      {"endless restart: one cycle ends on the end", -1, LoopType::Restart, false, 10},
      {"endless yoyo: one cycle is back on the start", -1, LoopType::Yoyo, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = 3;
    bool done = false;
    TweenHandle h = FloatTo(10, 1).SetDelay(5).SetLoops(c.loops, c.type).SetRelative(c.relative);
    h.OnComplete([&] { done = true; });
    tweens.Update(1);
    // One of the 5 s of delay has passed, so the start is read in this call. Relative adds 10 to
    // that 3 and gives 13. An endless tween has no last loop, so one cycle stands in: for yoyo
    // that is out and back, ending on 3.
    h.Kill(/*complete=*/true);
    EXPECT_EQ(value, c.expected);
    EXPECT_TRUE(done);
  }
}

TEST_F(TweenTest, HandlesOutliveTheirTweens) {
  TweenHandle none;
  EXPECT_FALSE(none.IsActive());
  // A handle that never had a tween accepts the whole chain and does nothing. Had the callback
  // been stored, Kill(true) would run it and fail the test.
  none.SetEase(Ease::Linear).SetLoops(3).OnComplete([] { FAIL(); }).Kill(true);

  TweenHandle h = FloatTo(1, 0.5f);
  EXPECT_TRUE(h.IsActive());
  tweens.Update(1);
  EXPECT_FALSE(h.IsActive());
  // Options on a finished tween are ignored without an error, unlike those refused on a tween that
  // is still running.
  h.SetDelay(1).SetLoops(-1).OnUpdate([] { FAIL(); });
  EXPECT_EQ(TweenErrors(), 0);

  TweenHandle orphan;
  {
    TweenManager manager;
    orphan = manager.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1);
  }
  // The handle outlives its manager here, so it must learn that the manager is gone before
  // touching it.
  EXPECT_FALSE(orphan.IsActive());
  orphan.Kill(true);
}

TEST_F(TweenTest, RecycledTweenIsNotReachedThroughAnOldHandle) {
  TweenManager manager(TweenOptions{.recycle_tweens = true});
  float x = 0, y = 0;
  TweenHandle old = manager.To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.1f);
  manager.Update(1);
  EXPECT_FALSE(old.IsActive());
  TweenHandle fresh = manager.To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1);
  old.Kill();
  // With recycling on, the new tween may occupy the storage of the finished one, and old must
  // still not reach it. If this delay hit the new tween, y would still be 0 after the update
  // below.
  old.SetDelay(5);
  EXPECT_TRUE(fresh.IsActive());
  manager.Update(1);
  EXPECT_EQ(y, 1);
}

TEST_F(TweenTest, TweensStartedFromCallbacksWaitForTheNextUpdate) {
  float next = 0;
  std::vector<int> order;
  TweenHandle chained;
  // Completes during the first update and adds a tween while the manager is walking its list. The
  // new tween must be kept but not advanced in that same pass.
  FloatTo(1, kFrame).OnComplete([&] {
    order.push_back(1);
    chained = tweens.To([&] { return next; }, [&](float v) { next = v; }, 1.0f, 2 * kFrame)
                  .SetEase(Ease::Linear)
                  .OnUpdate([&] { order.push_back(3); });
  });
  // The getter and setter do nothing of use; the tween serves as a callback on each update.
  tweens.To([&] { return 0.0f; }, [](float) {}, 1.0f, 10).OnUpdate([&] { order.push_back(2); });
  tweens.Update(kFrame);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));  // creation order; the new one did not move
  EXPECT_EQ(next, 0);
  EXPECT_TRUE(chained.IsActive());
  EXPECT_EQ(tweens.Count(), 2);
  // Tweens advance in creation order, so the long one reports 2 before the chained one reports 3.
  // The chained tween is halfway through its two frames.
  tweens.Update(kFrame);
  EXPECT_FLOAT_EQ(next, 0.5f);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 3}));
}

TEST_F(TweenTest, CallbacksMayKillTweensSafely) {
  // A tween killing itself from its update: no completion, no further updates.
  int updates = 0, completions = 0;
  TweenHandle self;
  // The callback captures self by reference and so sees the handle assigned after the chain has
  // finished. The tween it kills owns the callback that is running, which therefore has to last
  // until it returns.
  self = FloatTo(1, 1).OnUpdate([&] {
    ++updates;
    self.Kill();
  });
  self.OnComplete([&] { ++completions; });
  Frames(3);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completions, 0);

  // KillAll from a callback stops the tweens not yet advanced; one created after it lives on.
  float later = 0, survivor = 0;
  // In one pass the callback removes all tweens, its own included, and adds a new one. The pass
  // must not reach the tween that was waiting behind it, nor advance the newcomer.
  tweens.To([&] { return 0.0f; }, [](float) {}, 1.0f, 1).OnUpdate([&] {
    tweens.KillAll();
    tweens.To([&] { return survivor; }, [&](float v) { survivor = v; }, 1.0f, 1);
  });
  tweens.To([&] { return later; }, [&](float v) { later = v; }, 1.0f, 1);
  tweens.Update(0.5f);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(tweens.Count(), 1);
  tweens.Update(0.5f);
  // The surviving tween has played 0.5 s with the default OutQuad, hence 0.75.
  EXPECT_FLOAT_EQ(survivor, 0.75f);

  // Completing a later tween from a callback completes it exactly once.
  tweens.KillAll();
  int later_done = 0;
  TweenHandle target;
  // The first frame completes target before its own turn in the pass, so it must then be skipped.
  // On the second frame the handle is dead and the call does nothing.
  tweens.To([&] { return 0.0f; }, [](float) {}, 1.0f, 1).OnUpdate([&] { target.Kill(true); });
  target = FloatTo(5, 1).OnComplete([&] { ++later_done; });
  Frames(2);
  EXPECT_EQ(later_done, 1);
  EXPECT_EQ(value, 5);
}

TEST_F(TweenTest, CallbackMayReplaceItselfOrCompleteItself) {
  std::vector<std::string> calls;
  TweenHandle h = FloatTo(1, 1);
  h.OnUpdate([&] {
    calls.push_back("first");
    // Replaces the callback while it is still running; the new one takes over from the next
    // update.
    h.OnUpdate([&] {
      calls.push_back("second");
      // Completing calls the update callback again, which lands here a second time. That inner
      // Kill must do nothing, or the calls would recurse without end and complete more than once.
      h.Kill(/*complete=*/true);
    });
  });
  h.OnComplete([&] { calls.push_back("complete"); });
  Frames(3);
  // The kill with complete sets the end and runs the (new) update callback once more.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second", "complete"}));
  EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, BadInputIsReportedAndNeverCrashes) {
  // An empty getter cannot be called, so no tween is made and the handle is inactive from the
  // beginning.
  EXPECT_FALSE(tweens
                   .To(
                       std::function<float()>{}, [](float) {}, 1.0f, 1)
                   .IsActive());
  EXPECT_EQ(TweenErrors(), 1);

  bool done = false;
  FloatTo(4, -1).OnComplete([&] { done = true; });  // negative duration: instant
  // A step of 0 is enough to finish a tween without duration.
  tweens.Update(0);
  EXPECT_TRUE(done);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(TweenErrors(), 1);

  value = 0;
  done = false;
  FloatTo(2, 1).SetLoops(0).SetDelay(-3).SetEase(static_cast<Ease>(77)).OnComplete([&] {
    done = true;
  });
  // The three bad options are reported as they are set, before any update. The tween then plays
  // with usable values: one loop, no delay.
  EXPECT_EQ(TweenErrors(), 3);
  // A negative or NaN step logs one error each and moves no time, so the tween still needs its
  // full second afterwards.
  tweens.Update(-1);
  tweens.Update(std::nanf(""));
  EXPECT_EQ(TweenErrors(), 2);
  EXPECT_EQ(value, 0);
  tweens.Update(1);
  EXPECT_TRUE(done);  // played once, no delay

  // Update may not be called from within itself. The inner call logs an error and the outer one
  // carries on.
  TweenHandle nested = FloatTo(1, 1).OnUpdate([&] { tweens.Update(1); });
  tweens.Update(0.5f);
  EXPECT_EQ(TweenErrors(), 1);
  // Must go before the next update, or its callback would log another error and upset the counts.
  nested.Kill();

  // Endless loops of zero length could never reach an end, so this is reported once, and the count
  // of 0 below shows that the tween does not linger.
  FloatTo(1, 0).SetLoops(-1);
  tweens.Update(0);
  EXPECT_EQ(TweenErrors(), 1);
  // Null is no target: the call kills nothing and logs an error.
  EXPECT_EQ(tweens.KillTarget(nullptr), 0);
  EXPECT_EQ(TweenErrors(), 1);
  EXPECT_FALSE(tweens.IsTweening(nullptr));
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, StartShapingOptionsAreRefusedOnceStarted) {
  value = 0;
  TweenHandle h = FloatTo(10, 1).SetEase(Ease::Linear);
  tweens.Update(0.5f);
  // These three shape the start value, the end or the duration, which are settled once the tween
  // has started. Each call logs one error and changes nothing.
  h.SetDelay(5).SetRelative().SetSpeedBased();
  EXPECT_EQ(TweenErrors(), 3);
  // The ease is applied afresh at each update, so it may change midway. Progress carries on to
  // 0.75 and the new curve gives 10 * 0.5625 = 5.625.
  h.SetEase(Ease::InQuad);  // still fine
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(value, 10 * 0.75f * 0.75f);
}

}  // namespace
}  // namespace engine
