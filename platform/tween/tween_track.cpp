/*
 * Reads, blends and writes the value side of a tween, with one visitor per operation over the
 * Track variant. StartTrack has to run first, because it fills the start and end that
 * TrackDistance measures and ApplyTrack blends. PlanShake draws the offsets that ApplyTrack later
 * walks for a shake; without them a shake just writes its start value. ReleaseTrack empties the
 * callbacks, so starting or applying a track after it would call an empty std::function, which
 * throws.
 */
#include "platform/tween/tween_track.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace engine::detail {
namespace {

// A shake cannot show more than one point per frame; this only guards absurd settings.
constexpr int kMaxShakePoints = 10000;

// Exact at both ends, and a component that does not change stays bit-identical.
float Mix(float a, float b, float e) {
  // The formula alone can miss b through rounding: from 1e8 to 1, b - a rounds to -1e8 and the sum
  // gives 0 instead of 1.
  return e == 1.0f ? b : a + (b - a) * e;
}
Vec2 Mix(Vec2 a, Vec2 b, float e) {
  return {Mix(a.x, b.x, e), Mix(a.y, b.y, e)};
}
Vec3 Mix(Vec3 a, Vec3 b, float e) {
  return {Mix(a.x, b.x, e), Mix(a.y, b.y, e), Mix(a.z, b.z, e)};
}
Color Mix(Color a, Color b, float e) {
  return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)};
}

float Plus(float a, float b) {
  return a + b;
}
Vec2 Plus(Vec2 a, Vec2 b) {
  return a + b;
}
Vec3 Plus(Vec3 a, Vec3 b) {
  return a + b;
}
Color Plus(Color a, Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

double Distance(float a, float b) {
  return std::fabs(static_cast<double>(b) - a);
}
double Distance(Vec2 a, Vec2 b) {
  return (b - a).Length();
}
double Distance(Vec3 a, Vec3 b) {
  return (b - a).Length();
}
double Distance(Color a, Color b) {
  const double r = b.r - a.r, g = b.g - a.g, bl = b.b - a.b, al = b.a - a.a;
  return std::sqrt(r * r + g * g + bl * bl + al * al);
}

int ClampToInt(double v) {
  // Converting a double outside int's range is undefined, so both ends are cut off before the
  // cast. NaN fails every comparison, which is why this test is negated.
  if (!(v > INT_MIN)) return INT_MIN;  // also NaN
  if (v > INT_MAX) return INT_MAX;
  return static_cast<int>(v);
}

Vec3 Rotated(Vec3 v, Vec3 unit_axis, float degrees) {
  // Rodrigues' rotation with the axis perpendicular to v.
  const float a = degrees * kDegToRad;
  // The formula's third term, along the axis, is zero for a perpendicular axis and is left out.
  return v * std::cos(a) + unit_axis.Cross(v) * std::sin(a);
}

// The reverse of `previous`, turned by a random angle in [0, randomness] about a random axis.
Vec3 NextDirection(Vec3 previous, float randomness, const RandomRange& random) {
  const Vec3 back = -previous;
  // Crossing with a nearly parallel vector would give almost zero, so the y axis steps in when
  // back lies close to x.
  const Vec3 helper = std::fabs(back.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  const Vec3 u = back.Cross(helper).Normalized();
  const Vec3 v = back.Cross(u);
  const float turn = random(0.0f, randomness);
  const float around = random(0.0f, 360.0f) * kDegToRad;
  const Vec3 axis = u * std::cos(around) + v * std::sin(around);
  const Vec3 next = Rotated(back, axis, turn).Normalized();
  return next == Vec3{} ? back : next;
}

Vec3 FirstDirection(const RandomRange& random) {
  // An even height plus an even angle spreads directions evenly over the sphere.
  const float z = std::clamp(random(-1.0f, 1.0f), -1.0f, 1.0f);
  const float around = random(0.0f, 360.0f) * kDegToRad;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(around), r * std::sin(around), z};
}

// Stretches a direction so its largest component on a shaken axis is +-1, then scales by strength.
Vec3 ShakeOffset(Vec3 dir, Vec3 strength) {
  // With dir (0.5, 0.25, 0.8) and strength (2, 4, 0), largest is 0.5 because z is not shaken, and
  // the offset becomes (2, 2, 0).
  float largest = 0;
  if (strength.x > 0) largest = std::max(largest, std::fabs(dir.x));
  if (strength.y > 0) largest = std::max(largest, std::fabs(dir.y));
  if (strength.z > 0) largest = std::max(largest, std::fabs(dir.z));
  // The direction lies almost wholly along unshaken axes, or no axis is shaken; dividing would
  // blow up.
  if (largest < 1e-6f) return {};
  return dir.Scale(strength) / largest;
}

struct Starter {
  bool relative;
  template <typename T>
  void operator()(LerpTrack<T>& t) const {
    t.start = t.get();
    t.end = relative ? Plus(t.start, t.given) : t.given;
  }
  void operator()(IntTrack& t) const {
    t.start = t.get();
    // Added as doubles, since two large ints could overflow; 2000000000 plus 2000000000 ends at
    // INT_MAX.
    t.end = relative ? ClampToInt(static_cast<double>(t.start) + t.given) : t.given;
  }
  void operator()(EulerTrack& t) const {
    t.start = t.get();
    if (relative) {
      t.turn = t.given;
      t.end = t.start + t.given;
    } else {
      // From 350 to 10 the turn is 20, so halfway writes 360, while the finish writes the given 10
      // and not 370.
      t.turn = {DeltaAngle(t.start.x, t.given.x), DeltaAngle(t.start.y, t.given.y),
                DeltaAngle(t.start.z, t.given.z)};
      t.end = t.given;
    }
  }
  void operator()(ShakeTrack& t) const { t.start = t.get(); }
};

struct Applier {
  float e;
  template <typename T>
  void operator()(LerpTrack<T>& t) const {
    t.set(Mix(t.start, t.end, e));
  }
  void operator()(IntTrack& t) const {
    if (e == 1.0f) return t.set(t.end);
    // The difference is taken in double because end minus start may not fit an int; an e outside
    // 0..1 can also leave the range, hence the clamp below.
    const double v = t.start + (static_cast<double>(t.end) - t.start) * static_cast<double>(e);
    t.set(ClampToInt(std::round(v)));
  }
  void operator()(EulerTrack& t) const { t.set(e == 1.0f ? t.end : t.start + t.turn * e); }
  void operator()(ShakeTrack& t) const {
    const size_t points = t.offsets.size();
    // No points are planned yet; points - 2 below would wrap around.
    if (points < 2) return t.set(t.start);
    const float p = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(points - 1);
    // With 12 offsets, e = 0.5 gives p = 5.5, midway between offsets 5 and 6. At e = 1, p is 11
    // and i is held at 10, so i + 1 stays valid and the zero last offset lands on start.
    const size_t i = std::min(static_cast<size_t>(p), points - 2);
    const Vec3 offset = Lerp(t.offsets[i], t.offsets[i + 1], p - static_cast<float>(i));
    t.set(t.start + offset);
  }
};

struct Measure {
  template <typename T>
  double operator()(const LerpTrack<T>& t) const {
    return Distance(t.start, t.end);
  }
  double operator()(const IntTrack& t) const {
    return std::fabs(static_cast<double>(t.end) - t.start);
  }
  // Measures the turn and not end minus start, so 350 to 10 counts as 20 degrees.
  double operator()(const EulerTrack& t) const { return t.turn.Length(); }
  double operator()(const ShakeTrack&) const { return 0; }
};

}  // namespace

void StartTrack(Track& track, bool relative) {
  std::visit(Starter{relative}, track);
}

double TrackDistance(const Track& track) {
  return std::visit(Measure{}, track);
}

void PlanShake(Track& track, double seconds) {
  auto* shake = std::get_if<ShakeTrack>(&track);
  if (!shake) return;
  const double wanted = std::round(static_cast<double>(shake->vibrato) * seconds);
  // Clamped while still a double, so the cast is in range and even a very short shake gets one
  // point.
  const int n = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(kMaxShakePoints)));
  shake->offsets.assign(static_cast<size_t>(n) + 2, Vec3{});
  Vec3 dir = FirstDirection(shake->random);
  for (int i = 1; i <= n; ++i) {
    if (i > 1) dir = NextDirection(dir, shake->randomness, shake->random);
    // With 5 points the fade runs from 5/6 at the first to 1/6 at the last.
    const float amplitude = shake->fade_out ? 1.0f - static_cast<float>(i) / (n + 1) : 1.0f;
    shake->offsets[i] = ShakeOffset(dir, shake->strength) * amplitude;
  }
}

void ApplyTrack(Track& track, float e) {
  std::visit(Applier{e}, track);
}

void ReleaseTrack(Track& track) {
  std::visit(
      [](auto& t) {
        t.get = nullptr;
        t.set = nullptr;
      },
      track);
  if (auto* shake = std::get_if<ShakeTrack>(&track)) {
    shake->random = nullptr;
    shake->offsets = {};
  }
}

}  // namespace engine::detail
