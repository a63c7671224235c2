/*
 * Turns an ease and a time fraction into a value fraction by looking up a curve in a constant
 * table. Evaluate answers for both ends itself and falls back to the Unset entry for a value
 * outside the enum, so the curves only see t strictly between 0 and 1. The table is indexed by the
 * enum's number, so its rows must stay in the enum's order. Nothing here keeps state, so calls may
 * come in any order.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/math.h"

namespace engine {
namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// The sine argument in the elastic curves is 10 * t times this, so one full wave takes 0.3 of the
// tween.
constexpr float kElastic = 2 * kPi / 3;
// The InOut form runs on 20 * t, which makes one full wave 0.225 of the tween.
constexpr float kElasticInOut = 2 * kPi / 4.5f;
constexpr float kFlashes = 4;

// This is 2 to the power x, not x squared; Sq below is the square.
float Pow2(float x) {
  return std::exp2(x);
}
float Sq(float x) {
  return x * x;
}

// Four parabolas of the same steepness. Since n is d * d, the first reaches 1 at t = 1 / d, and
// each later one starts and ends at 1 with its low point midway, so the pieces join without a
// jump.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    // For t = 0.5 the shifted t is about -0.04545, giving 0.015625 + 0.75 = 0.765625.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Flicker towards the end over a settling baseline b; see ease.h for the curve.
float Flicker(float t, float b) {
  return b + (1 - b) * (1 - std::fabs(std::cos(kFlashes * kPi * t)));
}

float OutQuad(float t) {
  return 1 - Sq(1 - t);
}
// In the second half -2 * t + 2 runs from 1 down to 0. Both halves give 0.5 at t = 0.5, so the
// switch is seamless.
float InOutQuad(float t) {
  return t < 0.5f ? 2 * t * t : 1 - Sq(-2 * t + 2) / 2;
}

struct EaseEntry {
  const char* name;
  // Plain function pointers are enough because the lambdas in the table capture nothing.
  float (*curve)(float t);  // t in (0, 1); the ends are handled by Evaluate
};

// Indexed by the ease number.
constexpr EaseEntry kEases[kEaseCount] = {
    {"Unset", OutQuad},  // a tween that never chose an ease
    {"Linear", [](float t) { return t; }},
    {"InSine", [](float t) { return 1 - std::cos(t * kHalfPi); }},
    {"OutSine", [](float t) { return std::sin(t * kHalfPi); }},
    {"InOutSine", [](float t) { return -(std::cos(2 * kHalfPi * t) - 1) / 2; }},
    {"InQuad", [](float t) { return t * t; }},
    {"OutQuad", OutQuad},
    {"InOutQuad", InOutQuad},
    {"InCubic", [](float t) { return t * t * t; }},
    {"OutCubic", [](float t) { return 1 - std::pow(1 - t, 3.0f); }},
    {"InOutCubic",
     [](float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }},
    {"InQuart", [](float t) { return Sq(t * t); }},
    {"OutQuart", [](float t) { return 1 - Sq(Sq(1 - t)); }},
    {"InOutQuart", [](float t) { return t < 0.5f ? 8 * Sq(t * t) : 1 - Sq(Sq(-2 * t + 2)) / 2; }},
    {"InQuint", [](float t) { return std::pow(t, 5.0f); }},
    {"OutQuint", [](float t) { return 1 - std::pow(1 - t, 5.0f); }},
    {"InOutQuint",
     [](float t) {
       return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
     }},
    {"InExpo", [](float t) { return Pow2(10 * t - 10); }},
    {"OutExpo", [](float t) { return 1 - Pow2(-10 * t); }},
    {"InOutExpo",
     [](float t) { return t < 0.5f ? Pow2(20 * t - 10) / 2 : (2 - Pow2(-20 * t + 10)) / 2; }},
    {"InCirc", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {"OutCirc", [](float t) { return std::sqrt(1 - Sq(t - 1)); }},
    {"InOutCirc",
     [](float t) {
       return t < 0.5f ? (1 - std::sqrt(1 - Sq(2 * t))) / 2
                       : (std::sqrt(1 - Sq(-2 * t + 2)) + 1) / 2;
     }},
    {"InElastic",
     [](float t) { return -Pow2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic); }},
    {"OutElastic",
     [](float t) { return Pow2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1; }},
    {"InOutElastic",
     [](float t) {
       // Both branches meet at 0.5: there the power is 1 and the sine is -1.
       return t < 0.5f ? -(Pow2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                       : Pow2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut) / 2 + 1;
     }},
    {"InBack", [](float t) { return (kBack + 1) * t * t * t - kBack * t * t; }},
    {"OutBack",
     [](float t) { return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * Sq(t - 1); }},
    {"InOutBack",
     [](float t) {
       return t < 0.5f ? Sq(2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                       : (Sq(2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
     }},
    {"InBounce", [](float t) { return 1 - OutBounce(1 - t); }},
    {"OutBounce", OutBounce},
    {"InOutBounce",
     [](float t) {
       return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
     }},
    {"Flash", [](float t) { return Flicker(t, t); }},
    {"InFlash", [](float t) { return Flicker(t, t * t); }},
    {"OutFlash", [](float t) { return Flicker(t, 1 - Sq(1 - t)); }},
    {"InOutFlash", [](float t) { return Flicker(t, InOutQuad(t)); }},
};

bool InRange(Ease ease) {
  const int n = static_cast<int>(ease);
  return n >= 0 && n < kEaseCount;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends cannot be left to the curves: InExpo at 0 would give 2^-10, about 0.001, instead of
  // 0.
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  // Unlike EaseFromNumber this falls back without logging.
  if (!InRange(ease)) ease = Ease::Unset;
  return kEases[static_cast<int>(ease)].curve(t);
}

Ease EaseFromNumber(int number) {
  if (number < 0 || number >= kEaseCount) {
    Log::Error("tween", "no ease has number " + std::to_string(number) + "; using the default");
    return Ease::Unset;
  }
  return static_cast<Ease>(number);
}

// The result points to a string literal, so it stays valid and must not be freed.
const char* EaseName(Ease ease) {
  return InRange(ease) ? kEases[static_cast<int>(ease)].name : "?";
}

}  // namespace engine
