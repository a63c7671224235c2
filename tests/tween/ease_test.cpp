/*
 * Checks the easing curves as plain functions of time, with no tween involved. A table of
 * independently computed values pins the standard curves at the quarter and the half, while the
 * four flash curves get their own formula-based test. The remaining tests fix the numbering and
 * names of the eases and what happens with times, numbers or enum values out of range. Tests that
 * count log lines empty the log first, because it is shared by the whole process.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace engine {
namespace {

// One row of the table below. The values are doubles, so the comparison adds no further float
// rounding on the expected side.
struct EaseCase {
  Ease ease;
  double at_quarter;  // textbook value at t = 0.25
  double at_half;     // textbook value at t = 0.5
};

// Values of the standard easing equations (Back overshoot 1.70158), worked out independently.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.25, 0.5},
    {Ease::InSine, 0.0761205, 0.2928932},
    {Ease::OutSine, 0.3826834, 0.7071068},
    {Ease::InOutSine, 0.1464466, 0.5},
    {Ease::InQuad, 0.0625, 0.25},
    {Ease::OutQuad, 0.4375, 0.75},
    {Ease::InOutQuad, 0.125, 0.5},
    {Ease::InCubic, 0.015625, 0.125},
    {Ease::OutCubic, 0.578125, 0.875},
    {Ease::InOutCubic, 0.0625, 0.5},
    {Ease::InQuart, 0.0039062, 0.0625},
    {Ease::OutQuart, 0.6835938, 0.9375},
    {Ease::InOutQuart, 0.03125, 0.5},
    {Ease::InQuint, 0.0009766, 0.03125},
    {Ease::OutQuint, 0.7626953, 0.96875},
    {Ease::InOutQuint, 0.015625, 0.5},
    {Ease::InExpo, 0.0055243, 0.03125},
    {Ease::OutExpo, 0.8232233, 0.96875},
    {Ease::InOutExpo, 0.015625, 0.5},
    {Ease::InCirc, 0.0317542, 0.1339746},
    {Ease::OutCirc, 0.6614378, 0.8660254},
    {Ease::InOutCirc, 0.0669873, 0.5},
    {Ease::InElastic, -0.0055243, -0.015625},
    {Ease::OutElastic, 0.9116117, 1.015625},
    {Ease::InOutElastic, 0.0119694, 0.5},
    {Ease::InBack, -0.0641366, -0.0876975},
    {Ease::OutBack, 0.8174097, 1.0876975},
    {Ease::InOutBack, -0.0996818, 0.5},
    {Ease::InBounce, 0.0273438, 0.234375},
    {Ease::OutBounce, 0.4726562, 0.765625},
    {Ease::InOutBounce, 0.1171875, 0.5},
};

TEST(EaseTest, StandardCurvesMatchTheTextbookAtKeyPoints) {
  for (const EaseCase& c : kEaseCases) {
    SCOPED_TRACE(EaseName(c.ease));
    // Both ends are compared without tolerance: an eased value must land exactly on its start and
    // end, also for curves that overshoot in between, such as Back and Elastic.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    // The tolerance covers float arithmetic and the seven decimals of the table: InQuart at 0.25
    // is 0.00390625 but is listed as 0.0039062.
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.at_quarter, 2e-6);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.at_half, 2e-6);
  }
}

TEST(EaseTest, TimeOutsideZeroToOneIsClamped) {
  for (int n = 0; n < kEaseCount; ++n) {
    const Ease ease = static_cast<Ease>(n);
    SCOPED_TRACE(EaseName(ease));
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    // NaN compares false with everything, so a clamp built from plain comparisons could let it
    // through. It has to count as time 0.
    EXPECT_EQ(Evaluate(ease, std::nanf("")), 0.0f);
  }
}

TEST(EaseTest, UnsetIsOutQuad) {
  // Repeated addition of 0.05 drifts a little, which is harmless because both curves get the same
  // t.
  for (float t = 0; t <= 1.0f; t += 0.05f) {
    EXPECT_EQ(Evaluate(Ease::Unset, t), Evaluate(Ease::OutQuad, t)) << t;
  }
}

TEST(EaseTest, NumbersFollowTheFixedOrder) {
  // Scene data draws eases by these numbers.
  const std::vector<std::string> names = {
      "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
      "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
      "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
      "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
      "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
      "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash"};
  // Stops the test on a mismatch, since the loop below indexes names up to kEaseCount.
  ASSERT_EQ(static_cast<int>(names.size()), kEaseCount);
  for (int n = 0; n < kEaseCount; ++n) EXPECT_EQ(EaseName(EaseFromNumber(n)), names[n]) << n;
  EXPECT_EQ(EaseFromNumber(6), Ease::OutQuad);
  EXPECT_EQ(static_cast<int>(Ease::InBack), 26);
}

TEST(EaseTest, UnknownNumberLogsAndFallsBackToUnset) {
  Log::SetEchoToStderr(false);
  // Empties the log so that the count of two below covers just the two bad numbers, one past the
  // last ease and one below zero.
  Log::TakeRecent();
  EXPECT_EQ(EaseFromNumber(kEaseCount), Ease::Unset);
  EXPECT_EQ(EaseFromNumber(-1), Ease::Unset);
  const auto lines = Log::TakeRecent();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("error"), std::string::npos);
  // A cast bypasses EaseFromNumber, so the name lookup and Evaluate each need a fallback of their
  // own.
  EXPECT_EQ(std::string(EaseName(static_cast<Ease>(99))), "?");
  EXPECT_EQ(Evaluate(static_cast<Ease>(99), 0.5f), Evaluate(Ease::OutQuad, 0.5f));
}

TEST(EaseTest, FlashesTouchTheEndFourTimesAndSettleOnIt) {
  struct FlashCase {
    Ease ease;
    // The lambdas below capture nothing and therefore convert to this plain function pointer.
    double (*baseline)(double t);
  };
  const FlashCase cases[] = {
      {Ease::Flash, [](double t) { return t; }},
      {Ease::InFlash, [](double t) { return t * t; }},
      {Ease::OutFlash, [](double t) { return 1 - (1 - t) * (1 - t); }},
      {Ease::InOutFlash,
       [](double t) { return t < 0.5 ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2; }},
  };
  for (const FlashCase& c : cases) {
    SCOPED_TRACE(EaseName(c.ease));
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    // Four flashes split the time into eighths: the value touches 1 at the odd eighths and falls
    // back to the baseline at the even ones. InFlash at 0.5 thus dips to 0.25.
    for (float peak : {0.125f, 0.375f, 0.625f, 0.875f})
      EXPECT_NEAR(Evaluate(c.ease, peak), 1, 1e-6);
    for (float dip : {0.25f, 0.5f, 0.75f})
      EXPECT_NEAR(Evaluate(c.ease, dip), c.baseline(dip), 1e-6);
    // Between the two: the curve of ease.h.
    const double b = c.baseline(1.0 / 16);
    // A sixteenth is halfway up the first flash, where the gap to 1 is closed by 1 - sqrt(0.5),
    // about 0.293. For Flash, b is 0.0625 and the result about 0.337.
    EXPECT_NEAR(Evaluate(c.ease, 1.0f / 16), b + (1 - b) * (1 - std::sqrt(0.5)), 1e-6);
    for (float t = 0; t <= 1.0f; t += 0.01f) {
      // The baseline and the flashes together must not leave the range from 0 to 1, so a flash
      // never overshoots.
      EXPECT_GE(Evaluate(c.ease, t), 0.0f);
      EXPECT_LE(Evaluate(c.ease, t), 1.0f);
    }
  }
}

}  // namespace
}  // namespace engine
