// The pose studio's photo backgrounds: a printed backdrop per tour stop and the studio's own
// curtain. Each is a landscape 1080x720 picture hung behind the performer; the profile photo
// frames its lower middle, so every backdrop keeps colour and shapes all over rather than one
// landmark in a corner.
#include "shop/shop_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/textures/paint.h"
#include "art/textures/palette.h"
#include "platform/core/random.h"

namespace shop_art {
namespace {

using namespace art::paint;
namespace pal = art::palette;

constexpr int kW = kBackdropWidth, kH = kBackdropHeight;
constexpr float kHorizon = 470;  // rows from the top; the ground starts here


// A float in [a, b] from the picture's own seeded draws (so each backdrop comes out the same).
float Between(engine::Random& dice, float a, float b) {
  return dice.Range(a, b);
}

// Washes the whole canvas, so it has to come first in a picture. The blend runs over rows 0 to
// 470, with row 235 half way, and Clamp01 holds the bottom colour from there down.
void Sky(Canvas& c, Rgba top, Rgba bottom) {
  c.Wash([&](Vec2 p) { return Mix(top, bottom, Clamp01(p.y / kHorizon)); });
}

// The ground from the horizon down, with a gentle wave along its top edge.
void Ground(Canvas& c, Rgba top, Rgba bottom, float wave, float phase = 0) {
  c.FillVertical([&](Vec2 p) { return kHorizon + wave * std::sin(p.x * 0.006f + phase) - p.y; }, top, bottom,
                 kHorizon - wave, kH, 1.5f, Area{0, static_cast<int>(kHorizon - wave) - 4, kW, kH});
}

// A circle of 0.6 r with an edge 0.8 r soft. Even 0.6 r + 0.8 r = 1.4 r stays inside the 1.5 r
// area, so the fade is not cut off square.
void Glow(Canvas& c, Vec2 at, float r, Rgba colour) {
  c.Fill([&](Vec2 p) { return Circle(p, at, r * 0.6f); }, WithAlpha(colour, colour.a * 0.45f), r * 0.8f,
         Area::Around(at, r * 1.5f, r * 1.5f));
}

// The glow goes under the disc. For the beach's r of 70 it gets a radius of 154 and an alpha of
// 0.6 * 0.45 = 0.27.
void Sun(Canvas& c, Vec2 at, float r, Rgba colour) {
  Glow(c, at, r * 2.2f, WithAlpha(colour, 0.6f));
  c.Fill([&](Vec2 p) { return Circle(p, at, r); }, colour, 1.5f, Area::Around(at, r + 4, r + 4));
}

void Cloud(Canvas& c, Vec2 at, float s, Rgba colour) {
  // A flat ellipse and two puffs; SmoothUnion rounds the creases where they meet. All sizes scale
  // with s, and the highest puff reaches 22 + 48 = 70 s above the centre, within the 90 s of the
  // area.
  auto shape = [&](Vec2 p) {
    float d = Ellipse(p, at + Vec2{0, 10 * s}, {95 * s, 32 * s});
    d = SmoothUnion(d, Circle(p, at + Vec2{-35 * s, -8 * s}, 38 * s), 12 * s);
    d = SmoothUnion(d, Circle(p, at + Vec2{20 * s, -22 * s}, 48 * s), 12 * s);
    return d;
  };
  c.Fill(shape, colour, 2, Area::Around(at, 140 * s, 90 * s));
}

// Soft round lights scattered over the picture (the studio's and the city's sparkle).
void Bokeh(Canvas& c, engine::Random& dice, int count, Rgba a, Rgba b, float rMin, float rMax, float yMax = kH) {
  for (int i = 0; i < count; ++i) {
    // Braces evaluate their arguments from left to right, so x is drawn before y. Radius and
    // colour follow from the same dice, so another count or order of draws changes everything
    // painted with those dice afterwards.
    const Vec2 at{Between(dice, 0, kW), Between(dice, 0, yMax)};
    const float r = Between(dice, rMin, rMax);
    const Rgba colour = Mix(a, b, dice.Value());
    c.Fill([&](Vec2 p) { return Circle(p, at, r); }, colour, r * 0.5f, Area::Around(at, r * 1.4f, r * 1.4f));
  }
}

// `foot` is the base of the trunk and the sign of `lean` picks the side it tilts to. Foot (70,
// 700) with s 1.2 and lean 0.6 puts the crown at x 70 + 86.4 = 156.4 and y 700 - 360 = 340.
void Palm(Canvas& c, Vec2 foot, float s, float lean, Rgba trunk, Rgba leaf) {
  const Vec2 top = foot + Vec2{lean * 120 * s, -300 * s};
  // The sine is zero at both ends and largest half way, so the trunk bows sideways without moving
  // foot or crown.
  auto bend = [&](float t) { return foot + (top - foot) * t + Vec2{lean * 40 * s * std::sin(t * 3.1416f), 0}; };
  // Ten overlapping capsules narrow from 16 s to 8.8 s, and the alternating shade gives the bark
  // its rings.
  for (int k = 0; k < 10; ++k) {
    const Vec2 a = bend(k / 10.0f), b = bend((k + 1) / 10.0f);
    const float w = (16 - k * 0.8f) * s;
    c.Fill([&](Vec2 p) { return Capsule(p, a, b, w); }, k % 2 ? trunk : Shade(trunk, -0.1f), 1.5f,
           Area::Around((a + b) * 0.5f, 60 * s, 60 * s));
  }
  for (int i = 0; i < 6; ++i) {
    // Six fronds 28 degrees apart, from -160 to -20 before the shift by lean.
    const float angle = -160 + i * 28.0f + lean * 10;
    const Vec2 dir = Rotate({1, 0}, angle);
    const Vec2 tip = top + dir * (150 * s) + Vec2{0, 40 * s};
    const Vec2 mid = top + dir * (80 * s) - Vec2{0, 18 * s};
    c.Fill(
        [&](Vec2 p) {
          // The middle is raised by 18 s and the tip lowered by 40 s, which makes the frond droop;
          // std::min joins both halves into one shape for a single fill.
          return std::min(Capsule(p, top, mid, 20 * s), Capsule(p, mid, tip, 12 * s));
        },
        i % 2 ? leaf : Shade(leaf, -0.12f), 1.5f, Area::Around(top, 190 * s, 190 * s));
  }
}

void Pine(Canvas& c, Vec2 foot, float s, Rgba green, Rgba snow) {
  c.Fill([&](Vec2 p) { return Box(p, foot - Vec2{0, 18 * s}, {10 * s, 20 * s}); }, pal::kWood, 1.5f,
         Area::Around(foot, 20 * s, 45 * s));
  // Tiers go from the ground up, each painted over the one below. A tier is 95 s high but the next
  // starts 55 s higher, so they overlap by 40 s, while the half width shrinks from 90 to 68 to 46
  // s.
  for (int k = 0; k < 3; ++k) {
    const float y = foot.y - (40 + k * 55) * s, w = (90 - k * 22) * s;
    const std::array<Vec2, 3> tri = {Vec2{foot.x - w, y}, Vec2{foot.x + w, y}, Vec2{foot.x, y - 95 * s}};
    c.Fill([&](Vec2 p) { return Polygon(p, tri); }, green, 1.5f, Area::Around({foot.x, y - 50 * s}, w + 4, 70 * s));
    // The cap starts 62 s up the tier, where the triangle has 1 - 62/95, about 0.35, of its half
    // width left; that puts the snow's sides on the tier's own slopes.
    const std::array<Vec2, 3> cap = {Vec2{foot.x - w * 0.35f, y - 62 * s}, Vec2{foot.x + w * 0.35f, y - 62 * s},
                                     Vec2{foot.x, y - 95 * s}};
    c.Fill([&](Vec2 p) { return Polygon(p, cap); }, snow, 1.5f, Area::Around({foot.x, y - 80 * s}, w, 40 * s));
  }
}

// Petal centres sit 0.62 r out with a radius of 0.5 r, which leaves a hole of 0.12 r in the
// middle. The heart, 0.32 r and painted last, closes it. Petals reach 1.12 r, a little past the
// given radius.
void Flower(Canvas& c, Vec2 at, float r, Rgba petal, Rgba heart) {
  for (int i = 0; i < 5; ++i) {
    const Vec2 q = at + Rotate({0, -r * 0.62f}, i * 72.0f);
    c.Fill([&](Vec2 p) { return Circle(p, q, r * 0.5f); }, petal, 1.5f, Area::Around(q, r, r));
  }
  c.Fill([&](Vec2 p) { return Circle(p, at, r * 0.32f); }, heart, 1.5f, Area::Around(at, r, r));
}

// ---- the backdrops ----

void Studio(Canvas& c) {
  // Velvet curtains in folds, a warm spot on the wall behind and sparkles in the air.
  const Rgba deep = Hex(0x3B1458), velvet = Hex(0x8A2A7A);
  // One fold is 2 pi / 0.045, about 140 pixels wide, so nearly eight cross the picture. The mix
  // towards velvet swings between 0.35 and 0.85, then darkens by up to half at the bottom row.
  c.Wash([&](Vec2 p) {
    const float fold = 0.5f + 0.5f * std::sin(p.x * 0.045f);
    return Mix(Mix(deep, velvet, 0.35f + 0.5f * fold), deep, Clamp01(p.y / kH) * 0.5f);
  });
  c.Fill([](Vec2 p) { return Ellipse(p, {540, 330}, {330, 300}); }, Rgba{1, 0.85f, 0.6f, 0.38f}, 160);
  engine::Random dice(11);
  Bokeh(c, dice, 26, Rgba{1, 0.8f, 0.9f, 0.35f}, Rgba{1, 0.95f, 0.6f, 0.35f}, 10, 32);
  // Gold stars hung on threads.
  const std::array<Vec2, 5> stars = {Vec2{150, 170}, Vec2{330, 90}, Vec2{750, 95}, Vec2{930, 180}, Vec2{540, 60}};
  // The thread runs from the top row to the star's centre and is painted first, so the star hides
  // its end. Outer sizes alternate between 34 and 40.
  for (size_t i = 0; i < stars.size(); ++i) {
    const Vec2 s = stars[i];
    c.Fill([&](Vec2 p) { return Capsule(p, {s.x, 0}, s, 1.5f); }, Rgba{1, 0.9f, 0.6f, 0.6f}, 1, Area{static_cast<int>(s.x) - 4, 0, static_cast<int>(s.x) + 4, static_cast<int>(s.y)});
    const Outline star = StarOutline(s, 34 + 6.0f * (i % 2), 0.48f, 5);
    c.Fill([&](Vec2 p) { return star(p); }, pal::kYellow, 1.5f, Area::Around(s, 50, 50));
  }
  // The floor line and a pale stage edge.
  c.FillVertical([](Vec2 p) { return 600 - p.y; }, Hex(0x5A2470), Hex(0x2A0C3C), 600, kH, 1.5f);
  // The absolute distance less 4 leaves a strip from row 598 to 606, laid over the seam where the
  // floor starts at row 600.
  c.Fill([](Vec2 p) { return std::fabs(p.y - 602) - 4; }, Rgba{1, 0.8f, 0.5f, 0.7f}, 1.5f);
}

// Painted from back to front, since later fills cover earlier ones: sky, sea, sand, then what
// stands on it.
void Beach(Canvas& c) {
  Sky(c, Hex(0x5EC8FF), Hex(0xCFF3FF));
  Sun(c, {800, 150}, 70, Hex(0xFFE27A));
  Cloud(c, {230, 130}, 1.1f, Rgba{1, 1, 1, 0.95f});
  Cloud(c, {610, 220}, 0.7f, Rgba{1, 1, 1, 0.9f});
  // The sea, with glints, then the sand.
  c.FillVertical([](Vec2 p) { return 390 - p.y; }, Hex(0x3FC7E8), Hex(0x1E96CC), 390, 520, 1.5f, Area{0, 380, kW, 530});
  // Nine glints, 115 pixels apart, cycle through rows 410, 440 and 470.
  for (int i = 0; i < 9; ++i) {
    const float y = 410 + (i % 3) * 30.0f, x = 60 + i * 115.0f;
    c.Fill([&](Vec2 p) { return Capsule(p, {x, y}, {x + 50, y}, 3); }, Rgba{1, 1, 1, 0.7f}, 1.5f,
           Area::Around({x + 25, y}, 40, 8));
  }
  c.FillVertical([](Vec2 p) { return 500 + 12 * std::sin(p.x * 0.01f) - p.y; }, Hex(0xFBE3A8), Hex(0xF0C27E), 490, kH, 1.5f,
                 Area{0, 480, kW, kH});
  // A lighthouse on the far point, palms at both sides.
  c.Fill([](Vec2 p) { return Box(p, {180, 320}, {26, 75}, 4); }, kWhite, 1.5f);
  // Bands at rows 270, 315 and 360 have a half width of 27 against the tower's 26, so no white
  // shows at their ends.
  for (int band = 0; band < 3; ++band)
    c.Fill([&](Vec2 p) { return Box(p, {180, 270.0f + band * 45}, {27, 11}); }, pal::kRed, 1, Area::Around({180, 270.0f + band * 45}, 30, 14));
  c.Fill([](Vec2 p) { return Box(p, {180, 236}, {18, 14}, 3); }, pal::kYellow, 1.5f);
  // Opposite signs of lean tilt both palms in towards the middle of the picture.
  Palm(c, {70, 700}, 1.2f, 0.6f, pal::kWood, pal::kGreen);
  Palm(c, {1010, 690}, 1.1f, -0.55f, pal::kWood, pal::kGreenDeep);
  engine::Random dice(3);
  for (int i = 0; i < 7; ++i) {  // shells on the sand
    const Vec2 at{Between(dice, 120, 960), Between(dice, 560, 700)};
    c.Fill([&](Vec2 p) { return Ellipse(p, at, {14, 10}); }, pal::kPinkLight, 1.5f, Area::Around(at, 18, 14));
  }
}

void Snow(Canvas& c) {
  Sky(c, Hex(0x8EC9FF), Hex(0xEAF6FF));
  // Two rows of snowy peaks.
  const std::array<std::array<float, 3>, 5> back = {{{80, 200, 230}, {330, 120, 260}, {600, 170, 250}, {860, 110, 280}, {1060, 210, 200}}};
  for (const auto& m : back) {
    const std::array<Vec2, 3> peak = {Vec2{m[0] - m[2], kHorizon}, Vec2{m[0] + m[2], kHorizon}, Vec2{m[0], m[1]}};
    c.Fill([&](Vec2 p) { return Polygon(p, peak); }, Hex(0xB9CCEE), 1.5f);
    // Snow covers the top 32 percent, and similar triangles give its half width. The peak {330,
    // 120, 260} is 350 high, so the cap is 112 high and 260 * 112 / 350 = 83.2 wide to each side.
    const float cap = (kHorizon - m[1]) * 0.32f;
    const float half = m[2] * cap / (kHorizon - m[1]);
    const std::array<Vec2, 5> snow = {Vec2{m[0] - half, m[1] + cap}, Vec2{m[0] - half * 0.4f, m[1] + cap * 0.8f},
                                      Vec2{m[0], m[1] + cap * 1.1f}, Vec2{m[0] + half * 0.5f, m[1] + cap * 0.85f},
                                      Vec2{m[0], m[1]}};
    // std::max keeps the points inside both shapes, so the jagged snow edge cannot stick out past
    // the slopes.
    c.Fill([&](Vec2 p) { return std::max(Polygon(p, snow), Polygon(p, peak)); }, kWhite, 1.5f);
  }
  Ground(c, Hex(0xF6FAFF), Hex(0xD6E4F6), 18, 1.2f);
  // Depth comes from size and position: the near pines are larger and stand lower, at rows 640 and
  // 650 against 560.
  Pine(c, {120, 640}, 1.2f, Hex(0x2FAE78), kWhite);
  Pine(c, {250, 560}, 0.8f, Hex(0x3FBF88), kWhite);
  Pine(c, {960, 650}, 1.3f, Hex(0x2FAE78), kWhite);
  Pine(c, {830, 560}, 0.75f, Hex(0x3FBF88), kWhite);
  engine::Random dice(5);
  // Flakes come last so that they fall in front of the peaks and the pines.
  Bokeh(c, dice, 60, Rgba{1, 1, 1, 0.85f}, Rgba{1, 1, 1, 0.6f}, 3, 8);
}

void Desert(Canvas& c) {
  Sky(c, Hex(0xFF9E5E), Hex(0xFFE7B3));
  Sun(c, {540, 250}, 110, Hex(0xFFD23F));
  // Dunes in three shades, near ones warmer.
  const std::array<Rgba, 3> shades = {Hex(0xF7C27A), Hex(0xF4AE62), Hex(0xE8964A)};
  // Dunes start around rows 420, 490 and 560, far to near, so each covers the foot of the one
  // before. Frequency and phase change with k to keep the crests from lining up. The highest crest
  // is at 420 - 40 = 380, below the sun's lower edge at 360.
  for (int k = 0; k < 3; ++k) {
    const float base = 420 + k * 70.0f;
    c.FillVertical([&](Vec2 p) { return base + 40 * std::sin(p.x * (0.005f + k * 0.002f) + k * 2.1f) - p.y; },
                   shades[static_cast<size_t>(k)], Shade(shades[static_cast<size_t>(k)], -0.08f), base - 40, kH, 1.5f,
                   Area{0, static_cast<int>(base) - 50, kW, kH});
  }
  // An oasis: palms round a pool, cacti far out.
  c.Fill([](Vec2 p) { return Ellipse(p, {820, 560}, {150, 30}); }, Hex(0x3FC7E8), 1.5f);
  Palm(c, {730, 560}, 0.9f, -0.4f, pal::kWood, pal::kGreen);
  Palm(c, {930, 570}, 1.0f, 0.45f, pal::kWood, pal::kGreenDeep);
  for (const Vec2 at : {Vec2{150, 600}, Vec2{330, 520}}) {
    const Rgba green = Hex(0x4FA85A);
    // Trunk and arms are joined by std::min into one shape and filled once. Each arm is a capsule
    // outwards and one upwards sharing the elbow point; subtracting a negative x, as in Vec2{-36,
    // 80}, puts that arm on the right.
    c.Fill([&](Vec2 p) {
      float d = Capsule(p, at, at - Vec2{0, 120}, 20);
      d = std::min(d, Capsule(p, at - Vec2{0, 55}, at - Vec2{40, 60}, 12));
      d = std::min(d, Capsule(p, at - Vec2{40, 60}, at - Vec2{40, 100}, 12));
      d = std::min(d, Capsule(p, at - Vec2{0, 75}, at - Vec2{-36, 80}, 11));
      d = std::min(d, Capsule(p, at - Vec2{-36, 80}, at - Vec2{-36, 110}, 11));
      return d;
    }, green, 1.5f, Area::Around(at - Vec2{0, 60}, 70, 90));
  }
}

void Blossom(Canvas& c) {
  Sky(c, Hex(0xFFB8D8), Hex(0xFFEFF6));
  Ground(c, Hex(0xA6E89A), Hex(0x6FCF7E), 26, 0.4f);
  c.Fill([](Vec2 p) { return Ellipse(p, {800, 520}, {420, 90}); }, Hex(0x8ADE8A), 6);
  // Branches reaching in from the top corners, heavy with blossom.
  engine::Random dice(7);
  // Captures the dice by reference, so the second branch continues the draws of the first and
  // swapping the calls changes both.
  auto branch = [&](Vec2 from, Vec2 to) {
    c.Fill([&](Vec2 p) { return Capsule(p, from, to, 14); }, Hex(0x8A5A48), 1.5f);
    for (int i = 0; i < 14; ++i) {
      // Starting at 0.15 keeps blossom away from the branch's root, which lies off the canvas at x
      // -20 or 1100.
      const float t = Between(dice, 0.15f, 1.0f);
      const Vec2 at = from + (to - from) * t + Vec2{Between(dice, -60, 60), Between(dice, -50, 50)};
      // Every third flower is white: i = 0, 3, 6, 9 and 12, five of the fourteen.
      Flower(c, at, Between(dice, 22, 36), i % 3 ? Hex(0xFFC4DC) : kWhite, pal::kPinkDeep);
    }
  };
  branch({-20, 40}, {360, 170});
  branch({1100, 30}, {720, 150});
  for (int i = 0; i < 40; ++i) {  // falling petals
    const Vec2 at{Between(dice, 0, kW), Between(dice, 0, kH)};
    const float angle = Between(dice, 0, 180);
    // The point is turned instead of the ellipse, which stays level around the origin. The area of
    // 12 exceeds the longer half axis of 9, so it fits at any angle.
    c.Fill([&](Vec2 p) { return Ellipse(Rotate(p - at, angle), {0, 0}, {9, 5}); }, Hex(0xFFA3C9), 1.5f,
           Area::Around(at, 12, 12));
  }
  for (int i = 0; i < 12; ++i) {
    const Vec2 at{Between(dice, 40, 1040), Between(dice, 560, 700)};
    Flower(c, at, 14, i % 2 ? pal::kYellow : kWhite, pal::kCoral);
  }
}

void Neon(Canvas& c) {
  Sky(c, Hex(0x160B3C), Hex(0x5B2F9E));
  engine::Random dice(13);
  // Stars stay above row 360 and are painted before the towers, which hide those behind them.
  Bokeh(c, dice, 70, Rgba{1, 1, 1, 0.7f}, Rgba{0.7f, 0.9f, 1, 0.5f}, 1.5f, 3.5f, 360);
  c.Fill([](Vec2 p) { return Circle(p, {860, 120}, 52); }, Hex(0xFFF2C8), 2);
  // Towers with lit windows, signs glowing pink and cyan.
  for (int i = 0; i < 11; ++i) {
    const float w = Between(dice, 70, 120), h = Between(dice, 150, 330), x = i * 100.0f + Between(dice, -10, 10);
    // The centre is placed so that a tower of any height ends at row 510, where the street begins.
    // A height of 200 gives a centre at 410 and a top at 310.
    const Vec2 mid{x, kHorizon - h * 0.5f + 40};
    const Rgba wall = Mix(Hex(0x2A1D5E), Hex(0x3B2878), dice.Value());
    c.Fill([&](Vec2 p) { return Box(p, mid, {w * 0.5f, h * 0.5f}); }, wall, 1.5f, Area::Around(mid, w, h));
    for (float wy = mid.y - h * 0.5f + 20; wy < kHorizon; wy += 34) {
      for (float wx = x - w * 0.5f + 16; wx < x + w * 0.5f - 10; wx += 26) {
        // A dark window takes one draw and a lit one two, the second for its colour, so a change
        // to the window grid or this threshold reshuffles every later tower and the street's
        // reflections.
        if (dice.Value() < 0.45f) continue;
        const Rgba lit = dice.Value() < 0.5f ? Hex(0xFFE88A) : Hex(0x8AF2FF);
        c.Fill([&](Vec2 p) { return Box(p, {wx, wy}, {6, 9}, 2); }, lit, 1, Area::Around({wx, wy}, 10, 12));
      }
    }
  }
  // The absolute distance turns a filled box into a line along its edge. A wide soft pass at half
  // alpha makes the halo, then a crisp one the tube; the halo needs the larger area.
  auto sign = [&](Vec2 at, Vec2 half, Rgba colour) {
    c.Fill([&](Vec2 p) { return std::fabs(Box(p, at, half, 14)) - 5; }, WithAlpha(colour, 0.5f), 14, Area::Around(at, half.x + 40, half.y + 40));
    c.Fill([&](Vec2 p) { return std::fabs(Box(p, at, half, 14)) - 4; }, colour, 1.5f, Area::Around(at, half.x + 10, half.y + 10));
  };
  sign({250, 250}, {90, 40}, Hex(0xFF4FC8));
  sign({790, 300}, {70, 50}, Hex(0x4FE8FF));
  // Shares its centre with the pink sign, and is drawn as an outline by the same absolute
  // distance.
  const Outline star = StarOutline({250, 250}, 26, 0.45f, 5);
  c.Fill([&](Vec2 p) { return std::fabs(star(p)) - 3; }, Hex(0xFFE88A), 1.5f, Area::Around({250, 250}, 40, 40));
  // A wet street that mirrors the lights.
  c.FillVertical([](Vec2 p) { return kHorizon + 40 - p.y; }, Hex(0x3A2878), Hex(0x1A1040), kHorizon + 40, kH, 1.5f);
  // Streaks 40 rows long alternate between the pink and the cyan of the two signs.
  for (int i = 0; i < 16; ++i) {
    const float x = Between(dice, 0, kW), y = Between(dice, 540, 700);
    const Rgba colour = i % 2 ? Hex(0xFF4FC8, 0.5f) : Hex(0x4FE8FF, 0.5f);
    c.Fill([&](Vec2 p) { return Capsule(p, {x, y}, {x, y + 40}, 4); }, colour, 4, Area::Around({x, y + 20}, 10, 30));
  }
}

void Jungle(Canvas& c) {
  Sky(c, Hex(0x6FD2FF), Hex(0xE0FAF0));
  // The volcano and its smoke.
  const std::array<Vec2, 4> cone = {Vec2{300, kHorizon}, Vec2{760, kHorizon}, Vec2{590, 170}, Vec2{480, 170}};
  c.Fill([&](Vec2 p) { return Polygon(p, cone); }, Hex(0x8A6A8A), 1.5f);
  c.Fill([](Vec2 p) { return Ellipse(p, {535, 175}, {58, 14}); }, Hex(0xFF7E3B), 2);
  // Puffs climb 38 rows and drift 28 pixels right each step, growing from 30 to 60 in radius.
  for (int i = 0; i < 4; ++i)
    c.Fill([&](Vec2 p) { return Circle(p, {545.0f + i * 28, 130.0f - i * 38}, 30.0f + i * 10); }, Rgba{0.95f, 0.95f, 0.98f, 0.85f}, 3);
  Ground(c, Hex(0x7AD86A), Hex(0x2FA85A), 20, 2.0f);
  // Big leaves framing both sides.
  engine::Random dice(17);
  // `angle` is measured from upright. Turning the point back by it lets the leaf be tested as an
  // upright ellipse from the base to -len; the darker capsule is its midrib.
  auto leaf = [&](Vec2 base, float angle, float len, Rgba colour) {
    const Vec2 dir = Rotate({0, -1}, angle);
    const Vec2 tip = base + dir * len;
    c.Fill([&](Vec2 p) {
      const Vec2 q = Rotate(p - base, -angle);
      return Ellipse(q, {0, -len * 0.5f}, {len * 0.22f, len * 0.5f});
    }, colour, 1.5f, Area::Around((base + tip) * 0.5f, len * 0.6f, len * 0.6f));
    c.Fill([&](Vec2 p) { return Capsule(p, base, tip, 2.5f); }, Shade(colour, -0.25f), 1, Area::Around((base + tip) * 0.5f, len * 0.6f, len * 0.6f));
  };
  // The two sides mirror each other: angles run from -10 to 74 on the left and from 10 to -74 on
  // the right, from bases just outside the bottom corners. Greens are swapped between the sides.
  for (int i = 0; i < 7; ++i) {
    leaf({-10, 720}, -10 + i * 14.0f, Between(dice, 260, 360), i % 2 ? pal::kGreenDeep : pal::kGreen);
    leaf({1090, 720}, 10 - i * 14.0f, Between(dice, 260, 360), i % 2 ? pal::kGreen : pal::kGreenDeep);
  }
  for (int i = 0; i < 8; ++i)
    Flower(c, {Between(dice, 200, 880), Between(dice, 560, 700)}, Between(dice, 14, 22), i % 2 ? pal::kPink : pal::kYellow, kWhite);
}

void Windmills(Canvas& c) {
  Sky(c, Hex(0x86CFFF), Hex(0xE6F7FF));
  Cloud(c, {300, 110}, 0.9f, kWhite);
  Cloud(c, {850, 160}, 0.7f, Rgba{1, 1, 1, 0.9f});
  Ground(c, Hex(0xB6EC8E), Hex(0x78CC6A), 10, 0.7f);
  // Tulip rows running towards the horizon.
  const std::array<Rgba, 3> tulips = {Hex(0xFF6F86), Hex(0xFFD23F), Hex(0xFF9CD8)};
  // Rows are evenly spaced but thicken towards the viewer, from a half height of 5 to 5 + 6 * 1.8
  // = 15.8, which still fits the 20 rows allowed on either side.
  for (int row = 0; row < 7; ++row) {
    const float y = 520 + row * 30.0f;
    c.Fill([&](Vec2 p) { return std::fabs(p.y - y) - (5 + row * 1.8f); }, tulips[static_cast<size_t>(row % 3)], 2,
           Area{0, static_cast<int>(y) - 20, kW, static_cast<int>(y) + 20});
  }
  // The windmill, sails turned a little.
  const Vec2 hub{760, 250};
  const std::array<Vec2, 4> tower = {Vec2{705, 480}, Vec2{815, 480}, Vec2{790, 260}, Vec2{730, 260}};
  c.Fill([&](Vec2 p) { return Polygon(p, tower); }, Hex(0xC8785A), 1.5f);
  const std::array<Vec2, 3> roof = {Vec2{715, 270}, Vec2{805, 270}, Vec2{760, 205}};
  c.Fill([&](Vec2 p) { return Polygon(p, roof); }, Hex(0x6A3A3A), 1.5f);
  c.Fill([](Vec2 p) { return Box(p, {760, 440}, {18, 40}, 12); }, Hex(0x5A2E2E), 1.5f);
  for (int k = 0; k < 4; ++k) {
    const float angle = 20 + k * 90.0f;
    // Both directions turn by the same angle and stay at right angles. The cloth runs from 50 to
    // 190 along the arm and 42 to the same side of each arm, so all four sails face one way round.
    const Vec2 dir = Rotate({0, -1}, angle), side = Rotate({1, 0}, angle);
    const Vec2 tip = hub + dir * 190;
    c.Fill([&](Vec2 p) { return Capsule(p, hub, tip, 5); }, Hex(0x5A3A2A), 1.5f);
    const std::array<Vec2, 4> sail = {hub + dir * 50, tip, tip + side * 42, hub + dir * 50 + side * 42};
    c.Fill([&](Vec2 p) { return Polygon(p, sail); }, Rgba{1, 1, 1, 0.92f}, 1.5f);
  }
  // Painted after the sails to cover the point where the four arms meet.
  c.Fill([&](Vec2 p) { return Circle(p, hub, 14); }, Hex(0x5A3A2A), 1.5f);
  // A farmhouse on the left.
  c.Fill([](Vec2 p) { return Box(p, {200, 445}, {90, 45}); }, kWhite, 1.5f);
  // The roof overhangs the walls by 10 pixels on each side and dips 2 rows below their top at 400,
  // so no gap shows.
  const std::array<Vec2, 3> gable = {Vec2{100, 402}, Vec2{300, 402}, Vec2{200, 330}};
  c.Fill([&](Vec2 p) { return Polygon(p, gable); }, Hex(0xD8503A), 1.5f);
}

}  // namespace

// Codes 1 to 7 pick a tour stop; any other code, zero and negatives included, gives the studio
// curtain. Each painter begins by washing the full canvas and works in 1080x720 coordinates
// despite the half-size painting.
std::shared_ptr<engine::Image> PaintBackdrop(int code) {
  Canvas c(kW, kH, 2);  // soft pictures: painted at half size
  switch (code) {
    case 1:
      Beach(c);
      break;
    case 2:
      Snow(c);
      break;
    case 3:
      Desert(c);
      break;
    case 4:
      Blossom(c);
      break;
    case 5:
      Neon(c);
      break;
    case 6:
      Jungle(c);
      break;
    case 7:
      Windmills(c);
      break;
    default:
      Studio(c);
      break;
  }
  return c.Finish();
}

}  // namespace shop_art
