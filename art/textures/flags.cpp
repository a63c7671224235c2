// The flags of the seven tour stops (and a plain one for no stop): invented emblems on a gently
// waving cloth with a white rim.
#include <cmath>

#include "art/textures/painters.h"
#include "art/textures/palette.h"

namespace art::painters {
namespace {

using namespace paint;
namespace pal = palette;

constexpr float kW = 216, kH = 144;  // the cloth, before the wave

// Colour built up layer by layer inside one pixel.
struct Layers {
  Rgba c;
  void Over(float d, Rgba col) {
    const float k = Clamp01(0.5f - d) * col.a;
    c = Mix(c, Rgba{col.r, col.g, col.b, 1}, k);
  }
};

float Sun(Vec2 q, Vec2 m, float r, int rays) {
  const Vec2 d = q - m;
  const float a = std::atan2(d.y, d.x);
  const float spikes = r * 1.45f + r * 0.18f * std::cos(a * rays);
  return std::min(paint::Circle(q, m, r), std::max(d.Length() - spikes, -(d.Length() - r * 1.2f)));
}

// The picture on the cloth, in cloth pixels (0..kW, 0..kH).
Rgba Design(int location, Vec2 q) {
  Layers l;
  switch (location) {
    case 0: {  // Coralia: a sun rising over turquoise sea and golden sand.
      l.c = Mix(Hex(0x7FE3F0), Hex(0x36BEDC), q.y / kH);
      l.Over(Sun(q, {108, 78}, 30, 12), pal::kYellow);
      const float wave = q.y - (86 + 5 * std::sin(q.x * 0.09f));
      l.Over(-wave, Hex(0x2AA5D6));
      l.Over(std::fabs(wave - 4) - 2.5f, Rgba{1, 1, 1, 0.9f});
      l.Over(-(q.y - (116 + 4 * std::sin(q.x * 0.05f + 1))), pal::kSand);
      break;
    }
    case 1: {  // Frostpeak: a white peak on ice blue with a snowflake star.
      l.c = Mix(Hex(0x9ED8FF), Hex(0x5BA8F5), q.y / kH);
      const Vec2 peak[3] = {{30, 138}, {112, 34}, {196, 138}};
      l.Over(paint::Polygon(q, peak), pal::kLilacLight);
      const Vec2 cap[5] = {{80, 75}, {112, 34}, {146, 78}, {126, 70}, {104, 82}};
      l.Over(paint::Polygon(q, cap), kWhite);
      const Vec2 s{176, 34};
      float flake = 1e9f;
      for (int i = 0; i < 3; ++i) {
        const Vec2 dir = Rotate({14, 0}, 60.0f * i);
        flake = std::min(flake, paint::Capsule(q, s - dir, s + dir, 2.6f));
      }
      l.Over(flake, kWhite);
      l.Over(-(q.y - 128), Hex(0xEAF6FF));
      break;
    }
    case 2: {  // Dunehaven: a palm over a blue pool on warm sand.
      l.c = Mix(Hex(0xFFC46B), Hex(0xF59A3E), q.y / kH);
      l.Over(paint::Circle(q, {160, 40}, 18), Hex(0xFFF1B0));
      l.Over(-(q.y - (104 - 10 * std::sin(q.x * 0.03f))), Hex(0xF2B35C));
      l.Over(paint::Ellipse(q, {108, 116}, {50, 12}), Hex(0x3FC7E8));
      l.Over(paint::Capsule(q, {100, 112}, {112, 60}, 5), Hex(0x9A5A2E));
      for (int i = 0; i < 5; ++i) {
        const float a = (-160.0f + 35.0f * i) * engine::kDegToRad;
        const Vec2 tip{112 + std::cos(a) * 36, 58 + std::sin(a) * 22 + 8};
        l.Over(paint::Capsule(q, {112, 58}, tip, 7), pal::kGreenDeep);
      }
      break;
    }
    case 3: {  // Blossomvale: a five-petal blossom on pink with a green hill band.
      l.c = Mix(Hex(0xFFC2DC), Hex(0xFF8DBB), q.y / kH);
      l.Over(-(q.y - (112 + 8 * std::sin(q.x * 0.035f))), Hex(0x7ADB8E));
      const Vec2 m{108, 66};
      for (int i = 0; i < 5; ++i) {
        const Vec2 o = Rotate({0, -24}, 72.0f * i);
        l.Over(paint::Circle(q, m + o, 17), kWhite);
      }
      l.Over(paint::Circle(q, m, 13), pal::kYellow);
      break;
    }
    case 4: {  // Neonport: a crescent moon and stars over a neon stripe at night.
      l.c = Mix(Hex(0x4B2C8C), Hex(0x24145A), q.y / kH);
      l.Over(std::fabs(q.y - 112) - 7, Hex(0xFF4FC8));
      l.Over(std::fabs(q.y - 128) - 3, Hex(0x4FE8FF));
      l.Over(paint::Subtract(paint::Circle(q, {92, 56}, 30), paint::Circle(q, {106, 46}, 26)),
             pal::kLemon);
      static const Outline stars[3] = {StarOutline({150, 38}, 10, 0.45f, 5),
                                       StarOutline({178, 66}, 8.5f, 0.45f, 5),
                                       StarOutline({140, 84}, 7, 0.45f, 5)};
      for (const Outline& star : stars) l.Over(star(q), kWhite);
      break;
    }
    case 5: {  // Junglara: a big leaf and a red blossom on jungle green.
      l.c = Mix(Hex(0x5FD07A), Hex(0x1F9A58), q.y / kH);
      l.Over(std::fabs((q.x - q.y * 1.2f) - 40) - 14, Hex(0xB8F06A));
      const Vec2 lc{104, 74};
      const Vec2 lq = Rotate(q - lc, 35);
      l.Over(paint::Ellipse(lq, {0, 0}, {52, 24}), Hex(0x15804A));
      l.Over(std::max(std::fabs(lq.y) - 2, std::fabs(lq.x) - 46), Hex(0x7FE0A0));
      for (int i = 0; i < 5; ++i) {
        const Vec2 o = Rotate({0, -11}, 72.0f * i);
        l.Over(paint::Circle(q, Vec2{170, 40} + o, 8), Hex(0xFF5A6E));
      }
      l.Over(paint::Circle(q, {170, 40}, 4), pal::kYellow);
      break;
    }
    case 6: {  // Windmere: a windmill on lilac hills under lemon sky.
      l.c = Mix(Hex(0xFFF0A0), Hex(0xFFD560), q.y / kH);
      l.Over(-(q.y - (110 + 10 * std::sin(q.x * 0.03f + 2))), pal::kLilac);
      l.Over(-(q.y - (126 + 6 * std::sin(q.x * 0.05f))), Hex(0x8FD66A));
      const Vec2 tower[4] = {{96, 116}, {120, 116}, {114, 60}, {102, 60}};
      l.Over(paint::Polygon(q, tower) - 2, kWhite);
      l.Over(paint::Box(q, {108, 100}, {5, 8}, 3), pal::kWood);
      const Vec2 hub{108, 58};
      for (int i = 0; i < 4; ++i) {
        const Vec2 dir = Rotate({34, 0}, 20.0f + 90.0f * i);
        l.Over(paint::Capsule(q, hub, hub + dir, 5.5f), Hex(0xFF7E9E));
      }
      l.Over(paint::Circle(q, hub, 6), kWhite);
      break;
    }
    default: {  // No stop: pastel rainbow stripes and a star.
      const Rgba bands[5] = {Hex(0xFF8DB4), Hex(0xFFC46B), Hex(0xFFE88A), Hex(0x8AE6A8),
                             Hex(0x8ACBFF)};
      l.c = bands[std::min(4, static_cast<int>(q.y / kH * 5))];
      static const Outline star = StarOutline({108, 72}, 40, 0.48f, 5);
      l.Over(star(q) - 3, kWhite);
      break;
    }
  }
  return l.c;
}

Picture PaintFlag(int location) {
  Canvas c(256, 192);
  const Vec2 origin{20, 22};
  // The wave: the cloth's rows ride a sine along x; the shading follows its slope.
  auto wave = [](float x) { return 5.0f * std::sin(x * 0.032f + 0.4f); };
  auto cloth = [&](Vec2 p) {
    const Vec2 q{p.x - origin.x, p.y - origin.y - wave(p.x - origin.x)};
    return paint::Box(q, {kW / 2, kH / 2}, {kW / 2, kH / 2}, 14);
  };
  c.Fill([&](Vec2 p) { return cloth(p - Vec2{0, 6}) - 8; }, Rgba{kInk.r, kInk.g, kInk.b, 0.28f}, 7);
  c.Fill([&](Vec2 p) { return cloth(p) - 8; }, kWhite);
  c.Paint(cloth, [&](Vec2 p, float) {
    const float x = p.x - origin.x;
    const Vec2 q{x, p.y - origin.y - wave(x)};
    const float slope = std::cos(x * 0.032f + 0.4f);
    return Shade(Design(location, q), slope * 0.1f);
  });
  // Gloss along the top.
  c.Fill(
      [&](Vec2 p) {
        return std::max(cloth(p) + 8, -cloth(p - Vec2{0, 22}));
      },
      Rgba{1, 1, 1, 0.22f});
  return c.Finish();
}

}  // namespace

Picture Flag(int location) {
  return PaintFlag(location);
}
Picture FlagDefault() {
  return PaintFlag(-1);
}

}  // namespace art::painters
