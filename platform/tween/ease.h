// Easing curves: how a tween's progress in time (0..1) becomes progress in value (0..1).
//
// Every curve returns exactly 0 at t = 0 and exactly 1 at t = 1 (t is clamped to [0, 1], NaN counts
// as 0), so a finished tween lands exactly on its end value. Elastic and Back overshoot in between.
//
// The numbers are fixed: scene data and mini-games draw an ease by number (0 unset, 1 Linear,
// 2 InSine, 3 OutSine, 4 InOutSine, 5 InQuad, 6 OutQuad, ...), so never reorder this list.
#pragma once

namespace engine {

enum class Ease : int {
  Unset = 0,  // a tween whose ease was never set; evaluated as OutQuad
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,  // overshoot 1.70158 (InOutBack: 1.70158 * 1.525)
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
  // Flashing eases: the value flickers to the end value and back several times while settling.
  //   f(t) = b(t) + (1 - b(t)) * (1 - |cos(4 * pi * t)|)
  // b(t) is the settling baseline: Flash t, InFlash t^2, OutFlash 1 - (1 - t)^2, InOutFlash the
  // InOutQuad curve. The value touches the end (f = 1) at t = 1/8, 3/8, 5/8, 7/8 (four sharp
  // flashes) and drops back to the baseline at t = 1/4, 1/2, 3/4; f stays within [0, 1] and
  // f(1) = 1. A music fade with Flash stutters down instead of gliding.
  Flash = 32,
  InFlash = 33,
  OutFlash = 34,
  InOutFlash = 35,
};

constexpr int kEaseCount = 36;  // Unset .. InOutFlash

// Value progress for time progress t of the given ease (Unset evaluates as OutQuad).
float Evaluate(Ease ease, float t);

// The ease with this number (0 .. kEaseCount - 1). Any other number logs an error and gives Unset.
Ease EaseFromNumber(int number);

// Name as written in the enum ("InOutBack"), for logs and tools; "?" for a value outside the enum.
const char* EaseName(Ease ease);

}  // namespace engine
