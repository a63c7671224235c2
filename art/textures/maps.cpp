// The level-map backgrounds: one soft illustrated portrait (1080x1920) per tour stop, with a sky
// and landmark at the top and a road winding up through the nine level spots.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/locations.h"
#include "art/textures/painters.h"
#include "art/textures/palette.h"

namespace art::painters {
namespace {

using namespace paint;
namespace pal = palette;

// Map coordinates throughout are in these full-size pixels, with y growing downwards; the
// half-size canvas in PaintMap does not change them.
constexpr int kWidth = 1080, kHeight = 1920;
const Rgba kShadow{kInk.r, kInk.g, kInk.b, 0.18f};

// A small xorshift generator with its own state, so a map comes out the same on every run for the
// same seed. Every draw moves the sequence on: adding, removing or reordering one changes all that
// is drawn from it afterwards.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // 24 bits fit a float exactly, so the result runs from 0 up to but not including 1. int(Next()
    // * 4) is therefore always 0 to 3.
    return static_cast<float>(s_ & 0xFFFFFF) / static_cast<float>(0x1000000);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }

 private:
  uint32_t s_;
};

// The road as a smooth curve through the level spots, with its segments filed by row so a pixel
// only measures the few that pass near it.
class Road {
 public:
  // The keys run from 80 px below the canvas, through the level spots in order, to a point 20 px
  // under the horizon, so the road leaves the picture at the bottom and ends near the skyline.
  // horizon must be the value the rest of the map uses, or the road ends in the wrong place.
  explicit Road(float horizon) {
    std::vector<Vec2> keys;
    keys.push_back({540, kHeight + 80.0f});
    for (Vec2 s : LevelSpots()) keys.push_back(s);
    keys.push_back({700, horizon + 140});
    keys.push_back({560, horizon + 20});
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      // Each span between p1 and p2 also needs a neighbour on either side; at the ends of the list
      // the first or last key stands in for the one that does not exist.
      const Vec2 p0 = keys[i == 0 ? 0 : i - 1], p1 = keys[i], p2 = keys[i + 1],
                 p3 = keys[std::min(i + 2, keys.size() - 1)];
      for (int k = 0; k < 16; ++k) {
        // t runs from 0 to 15/16, because t = 1 is the first point of the next span. At t = 0 the
        // formula gives 0.5 * 2b = b, so the curve passes through every key and hence through
        // every level spot.
        const float t = k / 16.0f, t2 = t * t, t3 = t2 * t;
        const auto cr = [&](float a, float b, float c, float d) {
          return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                         (-a + 3 * b - 3 * c + d) * t3);
        };
        points_.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)});
      }
    }
    points_.push_back(keys.back());
    buckets_.resize(kHeight / kBucket + 2);
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
      // A segment is filed in every 32 px band within kReach of it. One between y 1000 and 1030
      // spans 860 to 1170 and goes into buckets 26 to 36, so a pixel in any of these finds it by
      // looking in its own bucket alone.
      const float lo = std::min(points_[i].y, points_[i + 1].y) - kReach;
      const float hi = std::max(points_[i].y, points_[i + 1].y) + kReach;
      // Parts of the road lie outside the canvas (the first key is at y 2000), so both ends of the
      // range are clamped to existing buckets.
      for (int b = std::max(0, static_cast<int>(lo) / kBucket);
           b <= std::min(static_cast<int>(buckets_.size()) - 1, static_cast<int>(hi) / kBucket);
           ++b) {
        buckets_[b].push_back(static_cast<int>(i));
      }
    }
  }
  // Distance to the centre line (large far from it).
  float Distance(Vec2 p) const {
    const int b =
        std::clamp(static_cast<int>(p.y) / kBucket, 0, static_cast<int>(buckets_.size()) - 1);
    // The result is exact up to kReach (140). Beyond that a segment may not be filed in the
    // pixel's bucket, so the value can come out too large, but never above 280, which is also what
    // an empty bucket gives.
    float d = kReach * 2;
    for (int i : buckets_[b]) d = std::min(d, paint::Capsule(p, points_[i], points_[i + 1], 0));
    return d;
  }

 private:
  static constexpr int kBucket = 32;
  static constexpr float kReach = 140;  // widest thing measured from the road
  std::vector<Vec2> points_;
  std::vector<std::vector<int>> buckets_;
};

// The look of one stop. horizon is a row in map pixels; sky, ground, road and things are all
// placed from it. ThemeOf fills the fields by position, so they must keep this order: two swapped
// colours would still compile.
struct Theme {
  float horizon;
  Rgba sky_top, sky_bottom;
  Rgba ground_top, ground_bottom;
  Rgba patch_light, patch_dark;
  Rgba road, road_edge, pad;
};

Theme ThemeOf(int loc) {
  switch (loc) {
    case 0:
      return {470,           Hex(0x7FD3FF), Hex(0xCFF3FF),        Hex(0xFBE3A8), Hex(0xF6C987),
              Hex(0xFFF0C8), Hex(0xEDB877), Hex(0xFFFFFF, 0.92f), Hex(0x7FD8E8), Hex(0xFFFFFF)};
    case 1:
      return {520,           Hex(0x8EC9FF), Hex(0xE3F2FF), Hex(0xF2F8FF), Hex(0xD4E6FA),
              Hex(0xFFFFFF), Hex(0xC3D8F2), Hex(0xBFD3EE), Hex(0x8FB1E0), Hex(0xFFFFFF)};
    case 2:
      return {480,           Hex(0xFFB36B), Hex(0xFFE7B3), Hex(0xFFD28A), Hex(0xF4AE62),
              Hex(0xFFE0A6), Hex(0xE89A52), Hex(0xFFF1D0), Hex(0xD98C4A), Hex(0xFFFFFF)};
    case 3:
      return {470,           Hex(0xFFB8D8), Hex(0xFFE8F2), Hex(0xA6E89A), Hex(0x6FCF7E),
              Hex(0xC4F2A8), Hex(0x5CBF6E), Hex(0xFFF4E0), Hex(0xE8C49A), Hex(0xFFFFFF)};
    case 4:
      return {560,           Hex(0x1C0F45), Hex(0x5B2F9E), Hex(0x3B2878), Hex(0x1E1450),
              Hex(0x4A3592), Hex(0x160E3C), Hex(0x2A1D5E), Hex(0xFF4FC8), Hex(0x4FE8FF)};
    case 5:
      return {500,           Hex(0x6FD2FF), Hex(0xD8F6FF), Hex(0x7AD86A), Hex(0x2FA85A),
              Hex(0x9CEB7A), Hex(0x23914E), Hex(0xF8E6B0), Hex(0xC9A564), Hex(0xFFFFFF)};
    // Stops without a case of their own, including 6 with its tulip fields, take these colours.
    default:
      return {470,           Hex(0x86CFFF), Hex(0xE6F7FF), Hex(0xB6EC8E), Hex(0x78CC6A),
              Hex(0xD2F5A8), Hex(0x62B65C), Hex(0xF6E7C8), Hex(0xC8A878), Hex(0xFFFFFF)};
  }
}

// ---- little things on the map ----

void GroundShadow(Canvas& c, Vec2 at, float rx) {
  // The area is a little larger than the ellipse to leave room for the 8 px soft edge; with a
  // tighter one the shadow would be cut off in a straight line.
  c.Fill(
      [&](Vec2 p) {
        return paint::Ellipse(p, at, {rx, rx * 0.32f});
      },
      kShadow, 8, Area::Around(at, rx + 12, rx * 0.4f + 12));
}

void Cloud(Canvas& c, Vec2 at, float s, Rgba col) {
  auto shape = [&](Vec2 p) {
    float d = paint::Ellipse(p, at + Vec2{0, 10 * s}, {90 * s, 26 * s});
    d = paint::SmoothUnion(d, paint::Circle(p, at + Vec2{-40 * s, -4 * s}, 34 * s), 12 * s);
    d = paint::SmoothUnion(d, paint::Circle(p, at + Vec2{10 * s, -20 * s}, 44 * s), 12 * s);
    d = paint::SmoothUnion(d, paint::Circle(p, at + Vec2{52 * s, 0}, 30 * s), 12 * s);
    return d;
  };
  const Area a = Area::Around(at, 140 * s, 80 * s);
  c.FillVertical(shape, col, Shade(col, -0.08f), at.y - 64 * s, at.y + 36 * s, 1.5f, a);
}

void Pine(Canvas& c, Vec2 at, float s) {
  GroundShadow(c, at, 40 * s);
  c.Fill(
      [&](Vec2 p) {
        return paint::Box(p, at + Vec2{0, -12 * s}, {8 * s, 16 * s}, 3);
      },
      Hex(0x8A5A3A), 1, Area::Around(at, 20 * s, 40 * s));
  // Three tiers from the ground up, each 62 * s high but only 34 * s above the last, so the upper
  // one overlaps the lower by 28 * s. The half-widths go 50, 39, 28 times s.
  for (int i = 0; i < 3; ++i) {
    const float y = at.y - 24 * s - i * 34 * s, w = (50 - i * 11) * s;
    const Vec2 v[3] = {{at.x - w, y}, {at.x, y - 62 * s}, {at.x + w, y}};
    auto tri = [&](Vec2 p) { return paint::Polygon(p, v) - 4 * s; };
    const Area a = Area::Around({at.x, y - 30 * s}, w + 10, 44 * s);
    c.FillVertical(tri, Hex(0x3FAE8A), Hex(0x1E7A66), y - 62 * s, y, 1, a);
    // The cap's corners lie on the sides of the tier: 36 * s above its base is 26 / 62 of the way
    // down from the tip, where the half-width is 0.42 w.
    const Vec2 snow[3] = {
        {at.x - w * 0.42f, y - 36 * s}, {at.x, y - 62 * s}, {at.x + w * 0.42f, y - 36 * s}};
    c.Fill([&](Vec2 p) { return paint::Polygon(p, snow) - 3 * s; }, kWhite, 1, a);
  }
}

void Palm(Canvas& c, Vec2 at, float s, float lean) {
  GroundShadow(c, at, 46 * s);
  const Vec2 top = at + Vec2{lean * 40 * s, -150 * s};
  const Area a = Area::Around(at + Vec2{0, -100 * s}, 150 * s, 130 * s);
  for (int i = 0; i < 6; ++i) {
    const float t0 = i / 6.0f, t1 = (i + 1) / 6.0f;
    // A lean from -1 to 1 moves the top up to 40 * s sideways, and the sine bows the trunk in
    // between. At t = 1 it is only sin 3 = 0.14, so the trunk ends within 1.5 * s of top, where
    // the leaves start.
    const Vec2 p0 = at + (top - at) * t0 + Vec2{std::sin(t0 * 3) * 10 * s * lean, 0};
    const Vec2 p1 = at + (top - at) * t1 + Vec2{std::sin(t1 * 3) * 10 * s * lean, 0};
    c.Fill([&](Vec2 p) { return paint::Capsule(p, p0, p1, (11 - i) * s); },
           i % 2 ? Hex(0xB77A45) : Hex(0xA06536), 1, a);
  }
  for (int i = 0; i < 6; ++i) {
    // Angles from -170 to -10 degrees in steps of 32 fan the leaves over the top. The +36 * s lets
    // the outer ones hang below it, and mid is lifted so that each leaf arches.
    const float ang = (-170.0f + i * 32.0f) * engine::kDegToRad;
    const Vec2 tip = top + Vec2{std::cos(ang) * 90 * s, std::sin(ang) * 42 * s + 36 * s};
    const Vec2 mid = (top + tip) * 0.5f + Vec2{0, -16 * s};
    auto leaf = [&](Vec2 p) {
      return std::min(paint::Capsule(p, top, mid, 15 * s), paint::Capsule(p, mid, tip, 9 * s));
    };
    c.FillVertical(leaf, Hex(0x6FE07A), Hex(0x1E9A50), top.y - 30 * s, top.y + 60 * s, 1, a);
  }
  c.Fill(
      [&](Vec2 p) {
        return paint::Circle(p, top + Vec2{0, 8 * s}, 10 * s);
      },
      Hex(0x8A5A2E), 1, a);
}

void BlossomTree(Canvas& c, Vec2 at, float s, Rng& rng) {
  GroundShadow(c, at, 60 * s);
  const Area a = Area::Around(at + Vec2{0, -90 * s}, 110 * s, 120 * s);
  c.Fill(
      [&](Vec2 p) {
        return paint::Capsule(p, at, at + Vec2{0, -80 * s}, 11 * s);
      },
      Hex(0x9A6044), 1, a);
  // The blobs are drawn from rng before crown is built: crown is evaluated for each pixel, and
  // drawing random numbers there would give each pixel a different tree.
  Vec2 blobs[5];
  for (int i = 0; i < 5; ++i) {
    blobs[i] = at + Vec2{rng.Range(-50, 50) * s, rng.Range(-150, -90) * s};
  }
  auto crown = [&](Vec2 p) {
    float d = paint::Circle(p, at + Vec2{0, -120 * s}, 56 * s);
    for (Vec2 b : blobs) d = paint::SmoothUnion(d, paint::Circle(p, b, 38 * s), 14 * s);
    return d;
  };
  c.FillVertical(crown, Hex(0xFFC6E0), Hex(0xF27FB2), at.y - 190 * s, at.y - 70 * s, 1, a);
  for (int i = 0; i < 7; ++i) {
    const Vec2 d = at + Vec2{rng.Range(-60, 60) * s, rng.Range(-170, -90) * s};
    c.Fill([&](Vec2 p) { return paint::Circle(p, d, 6 * s); }, Rgba{1, 1, 1, 0.85f}, 1, a);
  }
}

void Bush(Canvas& c, Vec2 at, float s, Rgba light, Rgba dark) {
  GroundShadow(c, at, 54 * s);
  auto shape = [&](Vec2 p) {
    float d = paint::Circle(p, at + Vec2{-26 * s, -26 * s}, 30 * s);
    d = paint::SmoothUnion(d, paint::Circle(p, at + Vec2{12 * s, -40 * s}, 36 * s), 10 * s);
    d = paint::SmoothUnion(d, paint::Circle(p, at + Vec2{40 * s, -20 * s}, 26 * s), 10 * s);
    return std::max(d, p.y - at.y);
  };
  c.FillVertical(shape, light, dark, at.y - 80 * s, at.y, 1, Area::Around(at, 80 * s, 90 * s));
}

void House(Canvas& c, Vec2 at, float s, Rgba wall, Rgba roof) {
  GroundShadow(c, at, 56 * s);
  const Area a = Area::Around(at + Vec2{0, -50 * s}, 80 * s, 90 * s);
  c.FillVertical(
      [&](Vec2 p) {
        return paint::Box(p, at + Vec2{0, -32 * s}, {42 * s, 32 * s}, 4);
      },
      wall, Shade(wall, -0.12f), at.y - 64 * s, at.y, 1, a);
  const Vec2 r[3] = {
      {at.x - 54 * s, at.y - 60 * s}, {at.x, at.y - 108 * s}, {at.x + 54 * s, at.y - 60 * s}};
  c.FillVertical([&](Vec2 p) { return paint::Polygon(p, r) - 5 * s; }, roof, Shade(roof, -0.2f),
                 at.y - 110 * s, at.y - 56 * s, 1, a);
  c.Fill(
      [&](Vec2 p) {
        return paint::Box(p, at + Vec2{-16 * s, -34 * s}, {9 * s, 9 * s}, 3);
      },
      Hex(0x8FD8FF), 1, a);
  c.Fill(
      [&](Vec2 p) {
        return paint::Box(p, at + Vec2{18 * s, -18 * s}, {10 * s, 18 * s}, 4);
      },
      Shade(roof, -0.25f), 1, a);
}

// at is the foot of the tower and turn the angle of the first sail in degrees. The sails reach 120
// * s from a hub 150 * s up, that is 270 * s above the ground, so the area has to be much taller
// than the tower.
void Windmill(Canvas& c, Vec2 at, float s, float turn) {
  GroundShadow(c, at, 50 * s);
  const Area a = Area::Around(at + Vec2{0, -140 * s}, 150 * s, 170 * s);
  const Vec2 tower[4] = {{at.x - 34 * s, at.y},
                         {at.x + 34 * s, at.y},
                         {at.x + 20 * s, at.y - 150 * s},
                         {at.x - 20 * s, at.y - 150 * s}};
  c.FillVertical([&](Vec2 p) { return paint::Polygon(p, tower) - 3; }, kWhite, Hex(0xE2DAF0),
                 at.y - 150 * s, at.y, 1, a);
  c.Fill(
      [&](Vec2 p) {
        return paint::Box(p, at + Vec2{0, -20 * s}, {11 * s, 20 * s}, 8 * s);
      },
      pal::kWood, 1, a);
  const Vec2 cap[3] = {
      {at.x - 28 * s, at.y - 146 * s}, {at.x, at.y - 186 * s}, {at.x + 28 * s, at.y - 146 * s}};
  c.Fill([&](Vec2 p) { return paint::Polygon(p, cap) - 4; }, Hex(0xFF7E9E), 1, a);
  const Vec2 hub = at + Vec2{0, -150 * s};
  for (int i = 0; i < 4; ++i) {
    const Vec2 dir = Rotate({1, 0}, turn + 90.0f * i);
    const Vec2 n{-dir.y, dir.x};
    const Vec2 v[4] = {hub + dir * (20 * s), hub + dir * (120 * s),
                       hub + dir * (120 * s) + n * (24 * s), hub + dir * (30 * s) + n * (22 * s)};
    c.Fill(
        [&](Vec2 p) {
          return std::min(paint::Polygon(p, v) - 2,
                          paint::Capsule(p, hub, hub + dir * (120 * s), 3 * s));
        },
        Hex(0xFFF6E8), 1, a);
  }
  c.Fill([&](Vec2 p) { return paint::Circle(p, hub, 9 * s); }, Hex(0xB0824F), 1, a);
}

void Cactus(Canvas& c, Vec2 at, float s) {
  GroundShadow(c, at, 34 * s);
  auto shape = [&](Vec2 p) {
    float d = paint::Capsule(p, at, at + Vec2{0, -110 * s}, 18 * s);
    d = std::min(d, paint::Capsule(p, at + Vec2{0, -50 * s}, at + Vec2{-36 * s, -56 * s}, 11 * s));
    d = std::min(
        d, paint::Capsule(p, at + Vec2{-36 * s, -56 * s}, at + Vec2{-36 * s, -90 * s}, 11 * s));
    d = std::min(d, paint::Capsule(p, at + Vec2{0, -66 * s}, at + Vec2{32 * s, -70 * s}, 10 * s));
    d = std::min(d,
                 paint::Capsule(p, at + Vec2{32 * s, -70 * s}, at + Vec2{32 * s, -98 * s}, 10 * s));
    return std::max(d, p.y - at.y);
  };
  c.FillVertical(shape, Hex(0x7FDB7A), Hex(0x2FA15A), at.y - 130 * s, at.y, 1,
                 Area::Around(at + Vec2{0, -60 * s}, 70 * s, 90 * s));
  c.Fill(
      [&](Vec2 p) {
        return paint::Circle(p, at + Vec2{0, -128 * s}, 8 * s);
      },
      Hex(0xFF8FB4), 1, Area::Around(at + Vec2{0, -128 * s}, 12 * s, 12 * s));
}

void Rock(Canvas& c, Vec2 at, float s, Rgba col) {
  GroundShadow(c, at, 40 * s);
  auto shape = [&](Vec2 p) {
    return std::max(
        paint::SmoothUnion(paint::Ellipse(p, at + Vec2{-10 * s, -16 * s}, {30 * s, 24 * s}),
                           paint::Ellipse(p, at + Vec2{18 * s, -10 * s}, {22 * s, 16 * s}), 8 * s),
        p.y - at.y);
  };
  c.FillVertical(shape, Shade(col, 0.2f), Shade(col, -0.15f), at.y - 40 * s, at.y, 1,
                 Area::Around(at, 60 * s, 50 * s));
}

void Umbrella(Canvas& c, Vec2 at, float s, Rgba col) {
  GroundShadow(c, at + Vec2{0, 0}, 50 * s);
  const Area a = Area::Around(at + Vec2{0, -60 * s}, 80 * s, 80 * s);
  c.Fill(
      [&](Vec2 p) {
        return paint::Capsule(p, at, at + Vec2{0, -100 * s}, 4 * s);
      },
      kWhite, 1, a);
  const Vec2 top = at + Vec2{0, -100 * s};
  auto dome = [&](Vec2 p) {
    return std::max(paint::Ellipse(p, top + Vec2{0, 10 * s}, {66 * s, 40 * s}),
                    p.y - (top.y + 8 * s));
  };
  c.Paint(
      dome,
      [&](Vec2 p, float) {
        // The dome is striped by angle round a point 30 * s under the top. Each 30 degrees is one
        // panel; over the dome the value before the remainder runs from 4 to 9, odd for col and
        // even for white.
        const float a2 = std::atan2(p.y - (top.y + 30 * s), p.x - top.x);
        return (static_cast<int>(std::floor(a2 * 6 / 3.14159f + 10)) % 2) ? col : kWhite;
      },
      1, a);
}

void Lamp(Canvas& c, Vec2 at, float s, Rgba glow) {
  const Area a = Area::Around(at + Vec2{0, -60 * s}, 60 * s, 80 * s);
  c.Fill(
      [&](Vec2 p) {
        return paint::Circle(p, at + Vec2{0, -100 * s}, 20 * s);
      },
      WithAlpha(glow, 0.45f), 28 * s, a);
  c.Fill(
      [&](Vec2 p) {
        return paint::Capsule(p, at, at + Vec2{0, -96 * s}, 3.5f * s);
      },
      Hex(0x8C7BC8), 1, a);
  c.Fill(
      [&](Vec2 p) {
        return paint::Circle(p, at + Vec2{0, -100 * s}, 9 * s);
      },
      Shade(glow, 0.5f), 1, a);
}

void CityBlock(Canvas& c, Vec2 at, float s, Rgba wall, Rng& rng) {
  GroundShadow(c, at, 60 * s);
  // w is half the width, while h is the full height. Both are drawn before the windows, and since
  // each window takes one draw too, the size of a block decides how far it moves rng on.
  const float h = rng.Range(110, 200) * s, w = rng.Range(34, 50) * s;
  const Area a = Area::Around(at + Vec2{0, -h * 0.5f}, w + 20, h * 0.5f + 30);
  c.FillVertical(
      [&](Vec2 p) {
        return paint::Box(p, at + Vec2{0, -h * 0.5f}, {w, h * 0.5f}, 6);
      },
      wall, Shade(wall, -0.3f), at.y - h, at.y, 1, a);
  for (float y = at.y - h + 18 * s; y < at.y - 24 * s; y += 26 * s) {
    for (float x = at.x - w + 14 * s; x < at.x + w - 8 * s; x += 24 * s) {
      const bool lit = rng.Next() < 0.6f;
      c.Fill(
          [&](Vec2 p) {
            return paint::Box(p, {x, y}, {6 * s, 7 * s}, 2);
          },
          lit ? Hex(0xFFE88A) : Hex(0x2A1D5E), 1, Area::Around({x, y}, 10 * s, 10 * s));
    }
  }
}

void Flowers(Canvas& c, Vec2 at, float s, Rng& rng, const Rgba* cols, int ncols) {
  for (int i = 0; i < 9; ++i) {
    const Vec2 d = at + Vec2{rng.Range(-60, 60) * s, rng.Range(-30, 30) * s};
    // cols must hold ncols entries and ncols must be above 0. The remainder keeps the index in
    // range even if the product were rounded up to ncols.
    const Rgba col = cols[static_cast<int>(rng.Next() * ncols) % ncols];
    const Area a = Area::Around(d, 14 * s, 14 * s);
    for (int k = 0; k < 5; ++k) {
      const Vec2 o = Rotate({0, -5 * s}, 72.0f * k);
      c.Fill([&](Vec2 p) { return paint::Circle(p, d + o, 4.5f * s); }, col, 1, a);
    }
    c.Fill([&](Vec2 p) { return paint::Circle(p, d, 3 * s); }, pal::kYellow, 1, a);
  }
}

void Pond(Canvas& c, Vec2 at, Vec2 r, Rgba water) {
  const Area a = Area::Around(at, r.x + 20, r.y + 20);
  c.Fill([&](Vec2 p) { return paint::Ellipse(p, at, r + Vec2{10, 8}); }, Rgba{1, 1, 1, 0.8f}, 2, a);
  c.FillVertical([&](Vec2 p) { return paint::Ellipse(p, at, r); }, Shade(water, 0.15f), water,
                 at.y - r.y, at.y + r.y, 1, a);
  c.Fill(
      [&](Vec2 p) {
        return paint::Capsule(p, at + Vec2{-r.x * 0.4f, -r.y * 0.3f},
                              at + Vec2{r.x * 0.1f, -r.y * 0.4f}, 5);
      },
      Rgba{1, 1, 1, 0.6f}, 1.5f, a);
}

// ---- the sky strip of each stop ----

void Sky(Canvas& c, int loc, const Theme& t, Rng& rng) {
  const float hz = t.horizon;
  // The strip goes 60 px below the horizon because the ground, painted later, has a wavy edge;
  // without the overlap gaps could show in its dips.
  const Area sky{0, 0, kWidth, static_cast<int>(hz) + 60};
  switch (loc) {
    case 0: {  // Sun, a lighthouse on the sea line, clouds.
      c.Fill(
          [](Vec2 p) {
            return paint::Circle(p, {820, 180}, 70);
          },
          Rgba{1, 0.95f, 0.7f, 0.5f}, 60, sky);
      c.Fill([](Vec2 p) { return paint::Circle(p, {820, 180}, 64); }, Hex(0xFFE27A), 1, sky);
      c.FillVertical([&](Vec2 p) { return hz - 70 - p.y; }, Hex(0x4FCBEA), Hex(0x2AA5D6), hz - 70,
                     hz, 1, sky);
      for (int i = 0; i < 6; ++i) {
        const float y = hz - 56 + i * 10;
        c.Fill(
            [&](Vec2 p) {
              return paint::Capsule(p, {100.0f + i * 150, y}, {160.0f + i * 150, y}, 2);
            },
            Rgba{1, 1, 1, 0.6f}, 1, sky);
      }
      const Vec2 base{210, hz - 50};
      c.FillVertical(
          [&](Vec2 p) {
            return paint::Ellipse(p, base, {90, 34});
          },
          Hex(0xB89B8A), Hex(0x8A6E62), base.y - 30, base.y + 30, 1, sky);
      const Vec2 tw[4] = {{base.x - 30, base.y - 20},
                          {base.x + 30, base.y - 20},
                          {base.x + 20, base.y - 190},
                          {base.x - 20, base.y - 190}};
      c.Paint([&](Vec2 p) { return paint::Polygon(p, tw) - 2; },
              [&](Vec2 p, float) {
                return (static_cast<int>((p.y - base.y) / 34 + 100) % 2) ? kWhite : pal::kRed;
              },
              1, sky);
      c.Fill(
          [&](Vec2 p) {
            return paint::Box(p, {base.x, base.y - 206}, {26, 18}, 6);
          },
          Hex(0xFFE27A), 1, sky);
      const Vec2 roof[3] = {
          {base.x - 32, base.y - 222}, {base.x, base.y - 256}, {base.x + 32, base.y - 222}};
      c.Fill([&](Vec2 p) { return paint::Polygon(p, roof) - 3; }, pal::kRed, 1, sky);
      Cloud(c, {560, 150}, 1.0f, kWhite);
      Cloud(c, {980, 330}, 0.7f, kWhite);
      break;
    }
    case 1: {  // A range of snowy peaks.
      Cloud(c, {260, 140}, 0.9f, kWhite);
      // Each row is the x of a peak, the row of its tip and half the width of its base.
      const float peaks[5][3] = {
          {-60, 300, 260}, {220, 160, 300}, {520, 240, 280}, {800, 120, 320}, {1100, 260, 260}};
      for (int i = 0; i < 5; ++i) {
        const Vec2 v[3] = {{peaks[i][0] - peaks[i][2], hz + 40},
                           {peaks[i][0], peaks[i][1]},
                           {peaks[i][0] + peaks[i][2], hz + 40}};
        c.FillVertical([&](Vec2 p) { return paint::Polygon(p, v) - 6; }, Hex(0xB7A6E8),
                       Hex(0x8E8BD6), peaks[i][1], hz, 1, sky);
        // The snow goes 35% of the way to the horizon. Its half-width follows from similar
        // triangles: for the first peak, cap is (520 - 300) * 0.35 = 77 and the half-width 260 *
        // 77 / 260 = 77. The last two points lie higher, which gives a ragged lower edge.
        const float cap = (hz - peaks[i][1]) * 0.35f;
        const Vec2 s[5] = {
            {peaks[i][0] - peaks[i][2] * cap / (hz + 40 - peaks[i][1]), peaks[i][1] + cap},
            {peaks[i][0], peaks[i][1]},
            {peaks[i][0] + peaks[i][2] * cap / (hz + 40 - peaks[i][1]), peaks[i][1] + cap},
            {peaks[i][0] + 20, peaks[i][1] + cap * 0.8f},
            {peaks[i][0] - 24, peaks[i][1] + cap * 0.9f}};
        c.Fill([&](Vec2 p) { return paint::Polygon(p, s) - 6; }, kWhite, 1, sky);
      }
      Cloud(c, {900, 360}, 0.8f, Rgba{1, 1, 1, 0.9f});
      break;
    }
    case 2: {  // A big low sun over far dunes.
      c.Fill(
          [](Vec2 p) {
            return paint::Circle(p, {540, 300}, 150);
          },
          Rgba{1, 0.95f, 0.6f, 0.45f}, 80, sky);
      c.Fill([](Vec2 p) { return paint::Circle(p, {540, 300}, 130); }, Hex(0xFFF1B0), 1, sky);
      // The wave's height above the pixel serves as the distance. At x = 540 this crest is at
      // about row 384, while the sun reaches down to 430, so the dune hides its foot.
      c.FillVertical([&](Vec2 p) { return (hz - 60 + 40 * std::sin(p.x * 0.006f + 1)) - p.y; },
                     Hex(0xF7B86A), Hex(0xF4A45A), hz - 120, hz, 1, sky);
      c.FillVertical([&](Vec2 p) { return (hz - 20 + 30 * std::sin(p.x * 0.009f + 3)) - p.y; },
                     Hex(0xF9C27A), Hex(0xF2AE62), hz - 60, hz + 40, 1, sky);
      break;
    }
    case 3: {  // Rolling hills with blossom dots.
      Cloud(c, {240, 170}, 0.9f, kWhite);
      Cloud(c, {860, 260}, 0.75f, kWhite);
      c.FillVertical([&](Vec2 p) { return (hz - 80 + 50 * std::sin(p.x * 0.005f)) - p.y; },
                     Hex(0xC9F0B0), Hex(0x9EDC8E), hz - 130, hz, 1, sky);
      c.FillVertical([&](Vec2 p) { return (hz - 20 + 40 * std::sin(p.x * 0.007f + 2)) - p.y; },
                     Hex(0xB5EA9E), Hex(0x8ED68A), hz - 60, hz + 40, 1, sky);
      break;
    }
    case 4: {  // Night: stars, a moon and a glowing skyline.
      // Each star takes four draws, for x, y, radius and alpha, so this loop moves the shared rng
      // on by 360, and the later patches and spots depend on its count.
      for (int i = 0; i < 90; ++i) {
        const Vec2 s{rng.Range(0, kWidth), rng.Range(0, hz - 120)};
        const float r = rng.Range(1.5f, 4.0f);
        c.Fill([&](Vec2 p) { return paint::Circle(p, s, r); }, Rgba{1, 1, 1, rng.Range(0.5f, 1.0f)},
               1.5f, Area::Around(s, 6, 6));
      }
      c.Fill(
          [](Vec2 p) {
            return paint::Circle(p, {820, 170}, 80);
          },
          Rgba{1, 0.95f, 0.7f, 0.35f}, 60, sky);
      c.Fill(
          [](Vec2 p) {
            return paint::Subtract(paint::Circle(p, {820, 170}, 70),
                                   paint::Circle(p, {856, 140}, 60));
          },
          Hex(0xFFF1B0), 1, sky);
      // The skyline has a generator of its own, so changes to its buildings do not shift the
      // random numbers used by the rest of the map.
      Rng b(77);
      for (float x = -20; x < kWidth + 40; x += b.Range(70, 110)) {
        const float h = b.Range(120, 300), w = b.Range(30, 50);
        const Rgba wall = Mix(Hex(0x3A2A80), Hex(0x5A3FAE), b.Next());
        c.FillVertical(
            [&](Vec2 p) {
              return paint::Box(p, {x, hz + 20 - h * 0.5f}, {w, h * 0.5f}, 4);
            },
            wall, Hex(0x24185A), hz - h, hz + 20, 1, sky);
        for (float y = hz - h + 16; y < hz; y += 24) {
          for (float wx = x - w + 12; wx < x + w - 8; wx += 20) {
            if (b.Next() < 0.45f) {
              c.Fill(
                  [&](Vec2 p) {
                    return paint::Box(p, {wx, y}, {4, 6}, 1.5f);
                  },
                  b.Next() < 0.5f ? Hex(0xFFE88A) : Hex(0x8AF0FF), 1, Area::Around({wx, y}, 8, 8));
            }
          }
        }
      }
      c.Fill([&](Vec2 p) { return std::fabs(p.y - (hz + 18)) - 4; }, Hex(0xFF4FC8), 2, sky);
      break;
    }
    case 5: {  // The sea and a volcano island puffing smoke.
      Cloud(c, {200, 160}, 0.8f, kWhite);
      c.FillVertical([&](Vec2 p) { return hz - 110 - p.y; }, Hex(0x4FCBEA), Hex(0x24A0D0), hz - 110,
                     hz, 1, sky);
      const Vec2 v[4] = {{420, hz - 60}, {620, hz - 300}, {700, hz - 300}, {930, hz - 60}};
      c.FillVertical([&](Vec2 p) { return paint::Polygon(p, v) - 10; }, Hex(0x8E7BB8),
                     Hex(0x5E5590), hz - 300, hz - 60, 1, sky);
      // Jungle up the lower slopes; bare rock near the crater.
      c.FillVertical(
          [&](Vec2 p) {
            // max keeps the part of the mountain below a wavy line about 190 px above the horizon,
            // so the green follows the slopes exactly.
            return std::max(paint::Polygon(p, v) - 10,
                            (hz - 190 + 18 * std::sin(p.x * 0.05f)) - p.y);
          },
          Hex(0x6FD87A), Hex(0x2FA85A), hz - 200, hz - 60, 1, sky);
      c.Fill(
          [&](Vec2 p) {
            return paint::Ellipse(p, {660, hz - 300}, {42, 10});
          },
          Hex(0xFF7E6B), 1, sky);
      for (int i = 0; i < 4; ++i) {
        const Vec2 puff{660.0f + i * 30, hz - 340 - i * 50};
        c.Fill([&](Vec2 p) { return paint::Circle(p, puff, 26.0f + i * 8); },
               Rgba{0.95f, 0.93f, 1, 0.85f}, 3, sky);
      }
      Cloud(c, {960, 260}, 0.7f, kWhite);
      break;
    }
    default: {  // Clouds over far green hills with a windmill.
      Cloud(c, {250, 150}, 1.0f, kWhite);
      Cloud(c, {820, 250}, 0.8f, kWhite);
      c.FillVertical([&](Vec2 p) { return (hz - 70 + 45 * std::sin(p.x * 0.006f + 1)) - p.y; },
                     Hex(0xC8EFA6), Hex(0xA2DC8A), hz - 120, hz, 1, sky);
      Windmill(c, {820, hz - 40}, 0.6f, 15);
      break;
    }
  }
}

// ---- water and fields, which decorations keep off ----

struct Patch {
  // radii are half-extents in map pixels; KeptOff divides by them, so they must be positive.
  Vec2 centre, radii;
};

// PaintMap draws from this list and KeptOff tests against it, so moving a pond here moves both.
// Centres near the sides, such as x = 40 with a radius of 200, make bays cut by the edge of the
// map.
std::vector<Patch> Ponds(int loc) {
  switch (loc) {
    case 0:
      return {{{40, 1320}, {200, 120}}, {{1060, 820}, {190, 110}}};
    case 1:
      return {{{150, 900}, {130, 60}}, {{960, 1450}, {120, 56}}};
    case 2:
      return {{{880, 1240}, {140, 70}}};
    case 3:
      return {{{170, 1500}, {130, 64}}};
    default:
      return {};
  }
}

// The ellipses only keep decorations away; PaintMap uses just the centres and draws each field as
// a tilted box of fixed size, 190 by 70 from its middle, so a change of radii does not resize the
// flowers.
std::vector<Patch> Fields(int loc) {
  if (loc != 6) return {};
  return {{{200, 900}, {210, 90}}, {{860, 1280}, {210, 90}}, {{200, 1660}, {210, 90}}};
}

bool KeptOff(int loc, Vec2 at) {
  auto inside = [&](const Patch& p, float margin) {
    const Vec2 q{(at.x - p.centre.x) / (p.radii.x + margin),
                 (at.y - p.centre.y) / (p.radii.y + margin)};
    return q.Length() < 1;
  };
  for (const Patch& p : Ponds(loc)) {
    if (inside(p, 50)) return true;
  }
  // For the field at (200, 900) this gives an ellipse round (200, 990) with radii 250 and 200, so
  // bases from about row 790 to 1190 are refused.
  for (const Patch& p : Fields(loc)) {
    // Things stand up from their base, so keep well below a field too.
    if (inside({p.centre + Vec2{0, 90}, p.radii + Vec2{40, 110}}, 0)) return true;
  }
  // The river across the jungle map.
  return loc == 5 && std::fabs(at.y - (1180 + 80 * std::sin(at.x * 0.006f))) < 110;
}

// ---- decoration of the ground ----

// Things stand up to about 230 pixels from their base: none may reach up over a level's label
// (centred 100 below its spot), nor stand where the banner advert covers the bottom of the map.
bool OverLabel(Vec2 at) {
  if (at.y > kHeight - 150) return true;
  for (Vec2 s : LevelSpots()) {
    const Vec2 label = s + Vec2{0, 100};
    // For a spot at (540, 1000) the label is at row 1100, and bases between rows 1060 and 1360 and
    // columns 350 and 730 are refused. A thing 230 px high standing at 1360 ends at 1130, below
    // the label's centre.
    if (std::fabs(at.x - label.x) < 190 && at.y > label.y - 40 && at.y < label.y + 260) return true;
  }
  return false;
}

// First picks places, then sorts them, then paints. Some things take further draws while being
// painted, such as the lean of a palm, so their looks depend on the sorted order as well as on the
// seed.
void Decorate(Canvas& c, int loc, const Theme& t, const Road& road, Rng& rng) {
  struct Spot {
    Vec2 at;
    float s;
    int kind;
  };
  std::vector<Spot> spots;
  // Tries that fail are dropped, so a crowded map may end with fewer than 40 things; the limit of
  // 900 makes the loop end in any case.
  for (int tries = 0; tries < 900 && spots.size() < 40; ++tries) {
    const Vec2 at{rng.Range(40, kWidth - 40), rng.Range(t.horizon + 110, kHeight - 20)};
    if (road.Distance(at) < 150 || KeptOff(loc, at) || OverLabel(at)) continue;
    bool crowded = false;
    for (const Spot& s : spots) crowded = crowded || (s.at - at).Length() < 150;
    if (crowded) continue;
    // 0 at the horizon and 1 at the bottom, which makes nearer things larger. With a horizon of
    // 470 and y = 1195, depth is 725 / 1450 = 0.5 and the scale 0.875.
    const float depth = (at.y - t.horizon) / (kHeight - t.horizon);
    spots.push_back({at, 0.6f + 0.55f * depth, static_cast<int>(rng.Next() * 4)});
  }
  // Back to front: a thing lower on the map is nearer and must be painted over those behind it.
  std::sort(spots.begin(), spots.end(),
            [](const Spot& a, const Spot& b) { return a.at.y < b.at.y; });
  const Rgba flowers_warm[3] = {Hex(0xFF6FA8), Hex(0xFFFFFF), Hex(0xFFB38A)};
  const Rgba tulips[3] = {Hex(0xFF5A6E), Hex(0xFFD23F), Hex(0xFF8FD0)};
  for (const Spot& sp : spots) {
    const Vec2 at = sp.at;
    const float s = sp.s;
    switch (loc) {
      case 0:
        if (sp.kind == 0)
          Palm(c, at, s, rng.Range(-1, 1));
        else if (sp.kind == 1)
          Umbrella(c, at, s, sp.at.x < 540 ? pal::kPink : pal::kSky);
        else if (sp.kind == 2)
          House(c, at, s, kWhite, Mix(pal::kSky, pal::kBlueDeep, rng.Next()));
        else
          Palm(c, at, s * 0.9f, rng.Range(-1, 1));
        break;
      case 1:
        if (sp.kind == 3)
          Rock(c, at, s, Hex(0xB9C3E6));
        else
          Pine(c, at, s * (sp.kind == 0 ? 1.15f : 0.95f));
        break;
      case 2:
        if (sp.kind == 0)
          Cactus(c, at, s);
        else if (sp.kind == 1)
          Rock(c, at, s, Hex(0xD98C5A));
        else if (sp.kind == 2)
          Palm(c, at, s, rng.Range(-1, 1));
        else
          Cactus(c, at, s * 0.8f);
        break;
      case 3:
        if (sp.kind <= 1)
          BlossomTree(c, at, s, rng);
        else if (sp.kind == 2)
          Flowers(c, at, s, rng, flowers_warm, 3);
        else
          Bush(c, at, s, Hex(0xA8EC8E), Hex(0x4FB86A));
        break;
      case 4:
        if (sp.kind <= 1)
          CityBlock(c, at, s, Mix(Hex(0x4A3592), Hex(0x6A4FC8), rng.Next()), rng);
        else
          Lamp(c, at, s * 1.2f, sp.kind == 2 ? Hex(0xFF4FC8) : Hex(0x4FE8FF));
        break;
      case 5:
        if (sp.kind == 0)
          Palm(c, at, s, rng.Range(-1, 1));
        else if (sp.kind == 1)
          Flowers(c, at, s, rng, flowers_warm, 3);
        else
          Bush(c, at, s * 1.1f, Hex(0x8AE67A), Hex(0x1F8A4A));
        break;
      default:
        if (sp.kind == 0)
          Windmill(c, at, s * 0.9f, rng.Range(0, 90));
        else if (sp.kind == 1)
          House(c, at, s, Hex(0xFFF1D6), Hex(0xE86A5A));
        else if (sp.kind == 2)
          Flowers(c, at, s * 1.2f, rng, tulips, 3);
        else
          Bush(c, at, s, Hex(0xB6EC8E), Hex(0x5CAF5A));
        break;
    }
  }
}

// Paints one map as layers, each over the last: sky, ground, water and fields, road, pads,
// decorations and finally haze. The order matters, since the ground hides the lower end of the sky
// strip and the pads must cover the road. Sky, patches and Decorate share one rng, so a draw added
// in an earlier one changes the later ones.
Picture PaintMap(int loc) {
  Canvas c(kWidth, kHeight, 2);  // painted at half size: a soft background scales up well
  const Theme t = ThemeOf(loc);
  Rng rng(static_cast<uint32_t>(loc) * 7919u + 17u);
  const float hz = t.horizon;

  c.Wash([&](Vec2 p) { return Mix(t.sky_top, t.sky_bottom, Clamp01(p.y / (hz + 40))); },
         Area{0, 0, kWidth, static_cast<int>(hz) + 60});
  Sky(c, loc, t, rng);

  // The ground with a soft wavy horizon, then big gentle patches of light and shade.
  const Area ground{0, static_cast<int>(hz) - 40, kWidth, kHeight};
  // Adding loc shifts the phase of the wave, so the horizon line differs from stop to stop. It
  // swings 12 px either way, within the 40 px that the ground area starts above hz.
  auto ground_edge = [&](Vec2 p) { return (hz + 12 * std::sin(p.x * 0.008f + loc)) - p.y; };
  c.FillVertical(ground_edge, t.ground_top, t.ground_bottom, hz, kHeight, 1.5f, ground);
  for (int i = 0; i < 14; ++i) {
    // Braced lists are evaluated left to right, so x is always drawn before y; passing two draws
    // as function arguments would leave the order to the compiler.
    const Vec2 m{rng.Range(0, kWidth), rng.Range(hz + 120, kHeight)};
    const Vec2 r{rng.Range(140, 300), rng.Range(60, 120)};
    const Rgba col = WithAlpha(i % 2 ? t.patch_light : t.patch_dark, 0.5f);
    c.Fill([&](Vec2 p) { return paint::Ellipse(p, m, r); }, col, 40,
           Area::Around(m, r.x + 50, r.y + 50));
  }
  const Rgba water = loc == 1 ? Hex(0xA8D8FF) : (loc == 3 ? Hex(0x8AD8FF) : Hex(0x3FC7E8));
  for (const Patch& p : Ponds(loc)) Pond(c, p.centre, p.radii, water);
  if (loc == 5) {  // A river across the map.
    // KeptOff repeats this curve, so both must be changed together. The river is 46 px to each
    // side of it and things are kept 110 px off, measured by height, which leaves a bank of 64 px.
    c.FillVertical(
        [&](Vec2 p) { return std::fabs(p.y - (1180 + 80 * std::sin(p.x * 0.006f))) - 46; },
        Hex(0x6FD8FF), Hex(0x2AA5D6), 1100, 1300, 1.5f, Area{0, 1050, kWidth, 1320});
  } else if (loc == 6) {  // Tulip stripes.
    int i = 0;
    for (const Patch& f : Fields(loc)) {
      const Vec2 m = f.centre;
      const Rgba stripe[3] = {Hex(0xFF6F86), Hex(0xFFD23F), Hex(0xFF9CD8)};
      c.Paint(
          [&](Vec2 p) {
            return paint::Box(Rotate(p - m, 8), {0, 0}, {190, 70}, 30);
          },
          [&](Vec2 p, float) {
            // The same turn as for the box, so the stripes run along it. q.y goes from -70 to 70,
            // which gives bands 7 to 12: even ones are green, odd ones take a tulip colour, and i
            // starts each field on a different colour.
            const Vec2 q = Rotate(p - m, 8);
            const int band = static_cast<int>(std::floor(q.y / 28 + 10));
            return band % 2 ? stripe[(band / 2 + i) % 3] : Hex(0x6FC85A);
          },
          1, Area::Around(m, 230, 120));
      ++i;
    }
  }

  // The road, with a pale pad under each level spot.
  const Road road(hz);
  // Three widths of the same curve: shadow 62, edge 58 and surface 46 from the centre, so 12 px of
  // edge show on either side.
  c.Fill([&](Vec2 p) { return road.Distance(p) - 62; }, kShadow, 10, ground);
  c.Fill([&](Vec2 p) { return road.Distance(p) - 58; }, t.road_edge, 1.5f, ground);
  c.Fill([&](Vec2 p) { return road.Distance(p) - 46; }, t.road, 1.5f, ground);
  c.Fill(
      [&](Vec2 p) {
        // A dash is 10 px wide. By height, 28 px in each 56 are kept, rows 14 to 42 of the
        // pattern, so dashes get longer where the road runs sideways.
        const float d = road.Distance(p);
        // Dashes along the middle: a stripe pattern by height.
        return std::max(d - 5, std::fabs(std::fmod(p.y + 4000, 56.0f) - 28) - 14);
      },
      WithAlpha(t.road_edge, 0.7f), 1.5f, ground);
  for (Vec2 s : LevelSpots()) {
    // A round platform for each level icon: a soft shadow, a coloured rim and a pale top.
    const Area a = Area::Around(s, 110, 80);
    // Ellipses stacked from low to high: the darker one at 26 peeks out 8 px below the one at 18
    // and reads as the side of the platform.
    c.Fill([&](Vec2 p) { return paint::Ellipse(p, s + Vec2{0, 34}, {92, 40}); }, kShadow, 10, a);
    c.Fill(
        [&](Vec2 p) {
          return paint::Ellipse(p, s + Vec2{0, 26}, {88, 42});
        },
        Shade(t.road_edge, -0.1f), 2, a);
    c.Fill([&](Vec2 p) { return paint::Ellipse(p, s + Vec2{0, 18}, {88, 42}); }, t.road_edge, 2, a);
    c.Fill(
        [&](Vec2 p) {
          return paint::Ellipse(p, s + Vec2{0, 16}, {76, 34});
        },
        WithAlpha(t.pad, 0.95f), 2, a);
  }

  Decorate(c, loc, t, road, rng);

  // A soft haze at the horizon and a light vignette at the bottom.
  c.Wash(
      [&](Vec2 p) {
        // A quarter white at the horizon, falling to 0.09 after 60 px. At the area's edge, 200 px
        // away, it is below 0.01, so no step shows there.
        return Rgba{1, 1, 1, 0.25f * std::exp(-std::fabs(p.y - hz) / 60.0f)};
      },
      Area{0, static_cast<int>(hz) - 200, kWidth, static_cast<int>(hz) + 200});
  c.Wash(
      [&](Vec2 p) {
        return Rgba{kInk.r, kInk.g, kInk.b, 0.18f * Smoothstep(1500, 1920, p.y)};
      },
      Area{0, 1500, kWidth, kHeight});
  return c.Finish();
}

}  // namespace

// A location outside 0 to 6 is still painted: it gets the default colours and sky, with no ponds,
// river or fields.
Picture Map(int location) {
  return PaintMap(location);
}

}  // namespace art::painters
