// Effect pictures: the stage lights' beam, sparkles, confetti, glass shards and the cartoon splat.
#include <cmath>

#include "art/textures/painters.h"
#include "art/textures/palette.h"

namespace art::painters {

using namespace paint;
namespace pal = palette;

Picture LightCone() {
  // Drawn additively from the lamp down: brightest at the lamp, soft at the sides and the floor.
  Canvas c(128, 256);
  c.Wash([](Vec2 p) {
    const float u = p.x / 128.0f, v = p.y / 256.0f;
    const float half = 0.1f + 0.38f * v;
    const float side = 1 - Smoothstep(half * 0.3f, half, std::fabs(u - 0.5f));
    const float fall = (1 - Smoothstep(0.6f, 1.0f, v)) * (0.4f + 0.6f * (1 - v));
    const float core = 1 - Smoothstep(0.0f, half * 0.35f, std::fabs(u - 0.5f));
    return Rgba{1, 1, 1, Clamp01(side * fall * 0.85f + core * fall * 0.15f)};
  });
  return c.Finish();
}

Picture Sparkle() {
  Canvas c(64, 64);
  const Vec2 m{32, 32};
  c.Fill([&](Vec2 p) { return paint::Circle(p, m, 10); }, Rgba{1, 1, 1, 0.35f}, 14);
  // A four-pointed twinkle with concave sides.
  c.Fill(
      [&](Vec2 p) {
        // The astroid sqrt|x| + sqrt|y| = sqrt(24), its value scaled to a distance by its slope.
        const Vec2 q{std::fabs(p.x - m.x) + 1e-3f, std::fabs(p.y - m.y) + 1e-3f};
        const float f = std::sqrt(q.x) + std::sqrt(q.y) - std::sqrt(24.0f);
        return f / (0.5f * std::sqrt(1 / q.x + 1 / q.y));
      },
      kWhite, 2.0f);
  c.Fill([&](Vec2 p) { return paint::Circle(p, m, 4); }, kWhite);
  return c.Finish();
}

Picture Confetti() {
  Canvas c(32, 48);
  auto piece = [](Vec2 p) { return paint::Box(p, {16, 24}, {12, 20}, 5); };
  c.FillVertical(piece, kWhite, Rgba{0.82f, 0.82f, 0.88f, 1}, 4, 44);
  c.Fill([](Vec2 p) { return paint::Box(p, {12, 20}, {4, 12}, 3); }, Rgba{1, 1, 1, 0.9f});
  return c.Finish();
}

Picture Shard() {
  Canvas c(64, 64);
  const Vec2 v[4] = {{30, 4}, {58, 40}, {36, 60}, {8, 30}};
  auto shape = [&](Vec2 p) { return paint::Polygon(p, v) - 1; };
  c.FillVertical(shape, Rgba{1, 1, 1, 0.95f}, Rgba{0.85f, 0.92f, 1, 0.7f}, 4, 60);
  // A bright edge glint.
  c.Fill([](Vec2 p) { return paint::Capsule(p, {28, 12}, {14, 30}, 2.5f); }, kWhite);
  return c.Finish();
}

Picture Blood() {
  // A cartoon splat: one plump blob with round droplets around it.
  Canvas c(128, 128);
  const Vec2 m{64, 64};
  auto splat = [&](Vec2 p) {
    const Vec2 q = p - m;
    const float a = std::atan2(q.y, q.x), len = std::max(q.Length(), 1.0f);
    const float r = 30 + 7 * std::sin(a * 5 + 0.6f) + 4 * std::sin(a * 9 + 2.0f);
    // The wobble's slope turns the radial gap into a fair distance.
    const float slope = (35 * std::cos(a * 5 + 0.6f) + 36 * std::cos(a * 9 + 2.0f)) / len;
    float d = (len - r) / std::sqrt(1 + slope * slope);
    const Vec2 drops[5] = {{108, 40}, {22, 96}, {100, 102}, {30, 28}, {70, 114}};
    const float sizes[5] = {9, 8, 6, 5, 5};
    for (int i = 0; i < 5; ++i) d = paint::SmoothUnion(d, paint::Circle(p, drops[i], sizes[i]), 6);
    return d;
  };
  c.FillVertical(splat, Hex(0xFF4F6D), Hex(0xC0163A), 20, 118);
  c.Fill([](Vec2 p) { return paint::Ellipse(p, {52, 50}, {10, 6}); }, Rgba{1, 1, 1, 0.55f});
  return c.Finish();
}

}  // namespace art::painters
