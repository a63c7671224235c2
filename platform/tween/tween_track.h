// Internal: the value side of a tween (what is read, how it is interpolated, what is written).
// The timing side lives in tween_record.h; the public manual is tween.h.
#pragma once

#include <functional>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine::detail {

// float, Vec2, Vec3, Color: straight per-component interpolation.
template <typename T>
struct LerpTrack {
  std::function<T()> get;
  std::function<void(T)> set;
  T given{};  // end, or offset when relative
  T start{};
  T end{};
};

struct IntTrack {
  std::function<int()> get;
  std::function<void(int)> set;
  int given = 0;
  int start = 0;
  int end = 0;
};

// Euler degrees; `turn` is the amount actually turned (shortest way unless relative).
struct EulerTrack {
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  Vec3 given;
  Vec3 start;
  Vec3 turn;
  Vec3 end;
};

struct ShakeTrack {
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  Vec3 strength;
  float vibrato = 10;
  float randomness = 90;
  bool fade_out = true;
  RandomRange random;
  Vec3 start;
  std::vector<Vec3> offsets;  // offsets at progress i / (size - 1); first and last are zero
};

using Track = std::variant<LerpTrack<float>, IntTrack, LerpTrack<Vec2>, LerpTrack<Vec3>,
                           LerpTrack<Color>, EulerTrack, ShakeTrack>;

// Reads the start value and resolves the end (relative: start + given).
void StartTrack(Track& track, bool relative);
// Distance from start to end, for speed-based durations.
double TrackDistance(const Track& track);
// Draws the shake points for a shake of this many seconds; nothing for other kinds.
void PlanShake(Track& track, double seconds);
// Writes the value at eased progress e (0: start, 1: end, exactly).
void ApplyTrack(Track& track, float e);
// Drops the getter, setter and random source (and what they capture).
void ReleaseTrack(Track& track);

}  // namespace engine::detail
