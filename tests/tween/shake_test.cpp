/*
 * Runs rotation shakes on a TweenManager with seeded random numbers and checks the path they
 * write. Most tests go through Record, which steps a private manager until the shake completes and
 * returns the rotation after each step. From those samples they derive the offset from the start
 * and check its size, direction, number of turns and decay. The last two tests drive a manager by
 * hand to check early completion and bad settings. Fixed seeds make each run repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/tween/tween.h"

namespace engine {
namespace {

// The generator sits behind a shared_ptr, so copies of the returned callable advance one common
// sequence. To replay a sequence, call Seeded again with the same seed rather than reusing the
// callable.
RandomRange Seeded(unsigned seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(*engine);
  };
}

// The settings of one shake as Record passes them on. Duration comes last because it has a default
// and most cases leave it out.
struct Shake {
  Vec3 strength;
  float vibrato;
  float randomness;
  bool fade_out;
  float duration = 0.5f;
};

class ShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::TakeRecent();
  }

  // Every value the shake writes, one per step, until it completes (at the shake's own even pace).
  std::vector<Vec3> Record(const Shake& s, RandomRange random, float step = 1.0f / 60) {
    // The manager and the variables its callbacks refer to live and die within this call, so no
    // recording affects another.
    TweenManager tweens;
    Vec3 rot = kStart;
    std::vector<Vec3> values;
    bool done = false;
    tweens
        .ShakeRotation([&] { return rot; }, [&](Vec3 v) { rot = v; }, s.duration, s.strength,
                       s.vibrato, s.randomness, s.fade_out, std::move(random))
        .OnUpdate([&] { values.push_back(rot); })
        .OnComplete([&] { done = true; });
    // The step limit turns a shake that never completes into a failed expectation instead of an
    // endless loop.
    for (int i = 0; i < 100000 && !done; ++i) tweens.Update(step);
    EXPECT_TRUE(done);
    return values;
  }

  // Each axis starts at a different nonzero angle, so writing a bare offset or mixing up axes
  // shows in the results.
  static constexpr Vec3 kStart{10, 200, -30};
};

TEST_F(ShakeTest, EndsExactlyOnTheStartAndStaysWithinStrength) {
  const Shake cases[] = {
      {{0.7f, 0.7f, 0.7f}, 50, 90, true},  // the camera shake of a mistake
      {{5, 0, 2}, 10, 180, false},
      {{0, 0, 3}, 20, 0, false},
  };
  for (const Shake& s : cases) {
    SCOPED_TRACE(testing::Message() << "strength " << s.strength.x << "," << s.strength.y << ","
                                    << s.strength.z << " randomness " << s.randomness);
    const std::vector<Vec3> values = Record(s, Seeded(7));
    // Must stop here when nothing was recorded, because back() on an empty vector is undefined.
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), kStart);
    float widest = 0;
    for (const Vec3& v : values) {
      const Vec3 off = v - kStart;
      // The slack absorbs float rounding: near 200 neighbouring floats are about 0.000015 apart,
      // so subtracting the start is not exact.
      EXPECT_LE(std::fabs(off.x), s.strength.x + 1e-4f);
      EXPECT_LE(std::fabs(off.y), s.strength.y + 1e-4f);
      EXPECT_LE(std::fabs(off.z), s.strength.z + 1e-4f);
      // The lower bound on the divisor avoids 0 / 0 on an axis without strength; its zero offset
      // then counts as 0.
      widest = std::max({widest, std::fabs(off.x) / std::max(s.strength.x, 1e-6f),
                         std::fabs(off.y) / std::max(s.strength.y, 1e-6f),
                         std::fabs(off.z) / std::max(s.strength.z, 1e-6f)});
    }
    EXPECT_GT(widest, 0.5f);  // it does shake, not merely hover
  }
}

TEST_F(ShakeTest, SameSeedRepeatsARunExactly) {
  const Shake camera{{0.7f, 0.7f, 0.7f}, 50, 90, true};
  // Each run needs a fresh generator, as a shared one would continue its sequence in the second
  // run. Identical input repeats the same float operations, so exact equality can be expected.
  EXPECT_EQ(Record(camera, Seeded(42)), Record(camera, Seeded(42)));
  EXPECT_NE(Record(camera, Seeded(42)), Record(camera, Seeded(43)));

  // A float strength is the same strength on every axis.
  TweenManager tweens;
  Vec3 rot = kStart;
  std::vector<Vec3> values;
  tweens
      .ShakeRotation([&] { return rot; }, [&](Vec3 v) { rot = v; }, 0.5f, 0.7f, 50, 90, true,
                     Seeded(42))
      .OnUpdate([&] { values.push_back(rot); });
  // 30 steps of 1/60 s cover the whole 0.5 s, giving as many values as Record collects up to
  // completion.
  for (int i = 0; i < 30; ++i) tweens.Update(1.0f / 60);
  EXPECT_EQ(values, Record(camera, Seeded(42)));
}

TEST_F(ShakeTest, NoRandomnessGoesStraightBackAndForthAtFullStrength) {
  // 10 shakes in 1 s: points at i / 11 of the time, sampled exactly there.
  const Shake s{{3, 1, 0}, 10, 0, false, 1.0f};
  // Ten shakes divide the second into 11 equal parts: samples 0 to 9 fall on the swing's extreme
  // points and sample 10 on the return to the start.
  const std::vector<Vec3> values = Record(s, Seeded(3), 1.0f / 11);
  ASSERT_EQ(values.size(), 11u);
  for (int i = 0; i < 10; ++i) {
    const Vec3 off = values[i] - kStart;
    // Each axis is divided by its own strength, 3 and 1. The larger ratio must be 1, whichever way
    // the swing is aimed.
    EXPECT_NEAR(std::max(std::fabs(off.x) / 3, std::fabs(off.y)), 1, 1e-4) << i;
    EXPECT_EQ(off.z, 0);
    if (i > 0) {
      const Vec3 before = values[i - 1] - kStart;
      // With randomness 0 each point lies directly opposite the one before.
      EXPECT_NEAR(off.x, -before.x, 1e-4) << i;
      EXPECT_NEAR(off.y, -before.y, 1e-4) << i;
    }
  }
  EXPECT_EQ(values[10], kStart);
}

TEST_F(ShakeTest, VibratoIsShakesPerSecond) {
  struct Case {
    float vibrato, duration;
    int shakes;
  };
  // The number of shakes is vibrato times duration as a whole number, and at least one: 50 * 0.5
  // gives 25, 10 * 0.26 = 2.6 gives 3, and 1 * 0.2 = 0.2 still gives 1.
  for (const Case& c :
       {Case{50, 0.5f, 25}, Case{10, 1, 10}, Case{10, 0.26f, 3}, Case{1, 0.2f, 1}}) {
    const std::vector<Vec3> values =
        Record({{0, 0, 1}, c.vibrato, 0, false, c.duration}, Seeded(5), 1.0f / 2000);
    // Count the turning points of the swing.
    int turns = 0;
    // A turn is a change of sign between two neighbouring differences, so three samples are
    // needed. The fine step leaves about 38 samples per swing even in the fastest case.
    for (size_t i = 2; i < values.size(); ++i) {
      const float a = values[i - 1].z - values[i - 2].z;
      const float b = values[i].z - values[i - 1].z;
      if ((a > 0 && b < 0) || (a < 0 && b > 0)) ++turns;
    }
    EXPECT_EQ(turns, c.shakes) << c.vibrato << " per second for " << c.duration << " s";
  }
}

TEST_F(ShakeTest, FadeOutDecaysToNothingByTheEnd) {
  const Shake s{{2, 2, 2}, 30, 90, true, 1.0f};
  const std::vector<Vec3> values = Record(s, Seeded(11), 1.0f / 120);
  const float point = 1.0f / 31;  // one shake's share of the time
  for (size_t i = 0; i < values.size(); ++i) {
    // The first value is recorded after one step, hence i + 1.
    const float progress = static_cast<float>(i + 1) / values.size();
    // The limit falls linearly from the strength of 2, with one shake's share as allowance. At
    // progress 0.5 it is 2 * (0.5 + 0.032), about 1.06.
    const float envelope = 2 * std::min(1.0f, 1 - progress + point) + 1e-4f;
    const Vec3 off = values[i] - kStart;
    EXPECT_LE(std::max({std::fabs(off.x), std::fabs(off.y), std::fabs(off.z)}), envelope) << i;
  }
}

TEST_F(ShakeTest, KillWithCompleteRestsOnTheStart) {
  TweenManager tweens;
  Vec3 rot = kStart;
  TweenHandle h = tweens.ShakeRotation([&] { return rot; }, [&](Vec3 v) { rot = v; }, 1, 5, 20, 90,
                                       true, Seeded(1));
  tweens.Update(0.3f);
  EXPECT_NE(rot, kStart);
  // A shake's final state is its start, so completing early must undo the current offset.
  h.Kill(/*complete=*/true);
  EXPECT_EQ(rot, kStart);
}

TEST_F(ShakeTest, BadSettingsAreReported) {
  TweenManager tweens;
  Vec3 rot = kStart;
  auto get = [&] { return rot; };
  auto set = [&](Vec3 v) { rot = v; };
  // Without a random source there is nothing to run: the call logs one error and returns a handle
  // that is not active.
  EXPECT_FALSE(tweens.ShakeRotation(get, set, 1, 1, 10, 90, true, nullptr).IsActive());
  int errors = 0;
  for (const std::string& line : Log::TakeRecent())
    errors += line.find("error") != std::string::npos;
  EXPECT_EQ(errors, 1);

  // Negative strength counts by size, vibrato 0 shakes once, randomness is clamped.
  TweenHandle h = tweens.ShakeRotation(get, set, 1, Vec3{-2, 0, 0}, 0, 500, false, Seeded(1));
  // One line for each of the three corrected settings. The shake itself still runs.
  EXPECT_EQ(Log::TakeRecent().size(), 3u);
  // One shake in 1 s puts its only peak at 0.5 s, so the next half second brings it home and ends
  // it.
  tweens.Update(0.5f);
  EXPECT_NEAR(std::fabs(rot.x - kStart.x), 2, 1e-4);  // the single shake, at its peak
  tweens.Update(0.5f);
  EXPECT_EQ(rot, kStart);
  EXPECT_FALSE(h.IsActive());
}

}  // namespace
}  // namespace engine
