// The stage itself: the round floor, the curtained backdrop, the lamps, the jury's desk and chairs.
#include <cmath>
#include <vector>

#include "art/meshes/mesh_kit.h"
#include "art/meshes/meshes.h"

namespace art::meshes {
namespace {

constexpr float kPi = engine::kPi;

const Color kLilacDeep = Rgb(0x7B4FD8), kPinkLight = Rgb(0xFFB6D5), kPink = Rgb(0xFF8FC0),
            kPinkDeep = Rgb(0xE8407F), kLilac = Rgb(0xC9A6FF), kGold = Rgb(0xFFC43D),
            kCream = Rgb(0xFFF6E8), kInk = Rgb(0x3A2C55), kSilver = Rgb(0xE4E6F0),
            kWhite = Rgb(0xFFFFFF);

// The back wall: a flat panel washing from pink at the floor to violet at the top.
MeshData MakeWall(float width, float height) {
  MeshData m;
  const int rows = 8;
  for (int j = 0; j <= rows; ++j) {
    const float v = static_cast<float>(j) / rows;
    const Color c = Lerp(Rgb(0xFFB0D0), Rgb(0x7A4FD0), v);
    for (float x : {-width * 0.5f, width * 0.5f}) {
      m.positions.push_back({x, v * height, 0});
      m.normals.push_back({0, 0, 1});
      m.colors.push_back(c);
      m.uvs.push_back({x > 0 ? 1.0f : 0.0f, 1 - v});
    }
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(rows); ++j) {
    const uint32_t a = j * 2;
    m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  return m;
}

// A star outline in XY, points up.
std::vector<Vec2> StarOutline(float r, float inner, int points) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = kPi * 0.5f + kPi * i / points;
    const float rr = i % 2 ? r * inner : r;
    v.push_back({std::cos(a) * rr, std::sin(a) * rr});
  }
  return v;
}

// A pleated curtain from x0 to x1 (x0 < x1), bottom at y 0, the pleats bulging towards +Z.
MeshData Curtain(float x0, float x1, float height, float pleats, float depth, Color top,
                 Color bottom) {
  MeshData m;
  const int cols = static_cast<int>(std::fabs(x1 - x0) * 12) + 2, rows = 10;
  for (int j = 0; j <= rows; ++j) {
    const float v = static_cast<float>(j) / rows;
    for (int i = 0; i <= cols; ++i) {
      const float u = static_cast<float>(i) / cols;
      const float x = x0 + (x1 - x0) * u;
      const float fold = std::sin(u * pleats * 2 * kPi);
      m.positions.push_back({x, v * height, depth * (0.5f + 0.5f * fold)});
      // Darker in the valleys of the folds, lighter on the crests.
      const Color base = Lerp(bottom, top, v);
      const float shade = 0.82f + 0.18f * (0.5f + 0.5f * fold);
      m.colors.push_back({base.r * shade, base.g * shade, base.b * shade, 1});
      m.uvs.push_back({u, 1 - v});
    }
  }
  const uint32_t w = static_cast<uint32_t>(cols + 1);
  for (uint32_t j = 0; j < static_cast<uint32_t>(rows); ++j) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(cols); ++i) {
      const uint32_t a = j * w + i;
      // x grows to the right, y up: counter-clockwise from +Z.
      m.indices.insert(m.indices.end(), {a, a + 1, a + 1 + w, a, a + 1 + w, a + w});
    }
  }
  m.ComputeNormals();
  return m;
}

}  // namespace

MeshData StageFloor() {
  // Origin: the middle of the stage top (y = 0); radius 5, 0.35 deep.
  MeshData m = Moved(Cylinder(5.0f, 0.35f, 48, kLilacDeep, 0.06f), {0, -0.175f, 0});
  const float rings[][2] = {{0, 1.5f}, {1.5f, 1.65f}, {1.65f, 3.3f}, {3.3f, 3.45f}, {3.45f, 4.75f}};
  const Color colours[] = {kPinkLight, kWhite, kPink, kWhite, kLilac};
  for (int i = 0; i < 5; ++i)
    Merge(m, Moved(Disc(rings[i][0], rings[i][1], 48, colours[i]), {0, 0.004f, 0}));
  // Marquee bulbs round the rim.
  for (int i = 0; i < 40; ++i) {
    const float a = 2 * kPi * i / 40;
    Merge(m, Moved(Sphere(0.06f, 8, 5, i % 2 ? kGold : kCream),
                   {4.99f * std::sin(a), -0.17f, 4.99f * std::cos(a)}));
  }
  return m;
}

MeshData StageBackdrop() {
  // Origin: floor level at the middle of the back wall; 14 wide, 8 high, facing +Z.
  MeshData m;
  // The back panel: a soft violet-to-pink wash with big stars.
  MeshData panel = MakeWall(14, 8);
  Merge(m, panel);
  for (int i = 0; i < 7; ++i) {
    const float x = -4.5f + i * 1.5f, y = 3.6f + (i % 2 ? 1.4f : 0.2f);
    const std::vector<Vec2> star = StarOutline(i % 2 ? 0.35f : 0.5f, 0.45f, 5);
    Merge(m, Moved(Extrude(star, 0.04f, i % 3 == 0 ? kGold : kWhite), {x, y, 0.05f}));
  }
  // Drapes gathered at the sides and a scalloped pelmet along the top.
  Merge(m, Curtain(-7.0f, -4.6f, 7.6f, 5, 0.35f, Rgb(0xFF5A8F), Rgb(0xC8306A)));
  Merge(m, Curtain(4.6f, 7.0f, 7.6f, 5, 0.35f, Rgb(0xFF5A8F), Rgb(0xC8306A)));
  Merge(m, Moved(RoundedBox({14.4f, 0.5f, 0.5f}, 0.12f, 2, Rgb(0xE8407F)), {0, 7.75f, 0.3f}));
  for (int i = 0; i < 12; ++i) {
    const float x = -6.6f + i * 1.2f;
    Merge(m, Moved(SphereCap(0.6f, 90, 12, 5, Rgb(0xFF6F9E)), {x, 7.5f, 0.55f},
                   Quat::Euler({180, 0, 0}), {1, 0.55f, 0.35f}));
  }
  Merge(m, Moved(RoundedBox({14.6f, 0.1f, 0.12f}, 0.04f, 2, kGold), {0, 7.5f, 0.6f}));
  return m;
}

MeshData StageLight() {
  // Origin: the mounting point on the truss; the lamp hangs below and shines down (-Y).
  MeshData m;
  Merge(m, Moved(Cylinder(0.05f, 0.12f, 12, kSilver), {0, -0.06f, 0}));
  // The yoke: a bar across and two arms down the sides.
  Merge(m, Moved(RoundedBox({0.5f, 0.05f, 0.08f}, 0.02f, 2, kSilver), {0, -0.13f, 0}));
  for (float x : {-0.23f, 0.23f}) {
    Merge(m, Moved(RoundedBox({0.04f, 0.26f, 0.08f}, 0.015f, 2, kSilver), {x, -0.25f, 0}));
    Merge(m, Moved(Cylinder(0.045f, 0.04f, 12, kGold), {x * 0.92f, -0.34f, 0},
                   Quat::Euler({0, 0, 90})));
  }
  // The can, tilted a touch forwards, with a glowing lens at its mouth.
  const Quat tilt = Quat::Euler({12, 0, 0});
  // Profile from the lens rim at the bottom up to the closed back.
  const Vec2 can[] = {{0.17f, -0.2f}, {0.215f, -0.17f}, {0.215f, -0.17f}, {0.2f, -0.12f},
                      {0.2f, -0.12f}, {0.19f, 0.1f},    {0.12f, 0.16f},   {0.0f, 0.17f}};
  Merge(m, Moved(Lathe(can, 20, kInk, false), {0, -0.34f, 0}, tilt));
  Merge(m, Moved(Torus(0.205f, 0.022f, 20, 6, kGold),
                 Vec3{0, -0.34f, 0} + tilt * Vec3{0, -0.16f, 0}, tilt));
  // The lens: a shallow glowing dome filling the mouth of the can.
  MeshData lens = SphereCap(1.0f, 70, 20, 4, Rgb(0xFFF3B8));
  Merge(m, Moved(lens, Vec3{0, -0.34f, 0} + tilt * Vec3{0, -0.17f, 0},
                 tilt * Quat::Euler({180, 0, 0}), {0.18f, 0.06f, 0.18f}));
  return m;
}

MeshData JuryDesk() {
  // Origin: the floor under the middle of the desk; 4.6 long, top at 0.8. The three seats are at
  // x = -1.4, 0, 1.4 behind it (z = -0.72, facing +Z); the decorated front faces +Z.
  MeshData m;
  Merge(m, Moved(RoundedBox({4.4f, 0.74f, 0.6f}, 0.08f, 2, kPinkDeep), {0, 0.4f, 0}));
  Merge(m, Moved(RoundedBox({4.62f, 0.08f, 0.8f}, 0.035f, 2, kCream), {0, 0.79f, -0.03f}));
  Merge(m, Moved(RoundedBox({4.46f, 0.05f, 0.05f}, 0.02f, 2, kGold), {0, 0.66f, 0.3f}));
  Merge(m, Moved(RoundedBox({4.46f, 0.05f, 0.05f}, 0.02f, 2, kGold), {0, 0.1f, 0.3f}));
  for (float x : {-1.4f, 0.0f, 1.4f}) {
    // A round plate with a star at each seat, and a big red buzzer on the top.
    Merge(m, Moved(Cylinder(0.22f, 0.04f, 24, kWhite, 0.015f), {x, 0.38f, 0.31f},
                   Quat::Euler({90, 0, 0})));
    Merge(m, Moved(Extrude(StarOutline(0.15f, 0.46f, 5), 0.03f, kGold), {x, 0.38f, 0.34f}));
    Merge(m, Moved(Cylinder(0.09f, 0.03f, 16, kInk), {x + 0.3f, 0.845f, -0.1f}));
    Merge(m, Moved(SphereCap(0.07f, 90, 14, 5, Rgb(0xFF4D5E)), {x + 0.3f, 0.86f, -0.1f}, {},
                   {1, 0.7f, 1}));
  }
  for (float x : {-2.1f, 2.1f}) Merge(m, Moved(Sphere(0.06f, 10, 6, kGold), {x, 0.4f, 0.31f}));
  return m;
}

MeshData Chair() {
  // Origin: the floor under the seat; seat top at 0.45, back towards -Z.
  MeshData m;
  Merge(m, Moved(RoundedBox({0.52f, 0.1f, 0.5f}, 0.045f, 3, Rgb(0x8A5CE0)), {0, 0.4f, 0}));
  Merge(m, Moved(RoundedBox({0.5f, 0.62f, 0.1f}, 0.05f, 3, Rgb(0x8A5CE0)), {0, 0.78f, -0.24f},
                 Quat::Euler({-8, 0, 0})));
  Merge(m, Moved(RoundedBox({0.42f, 0.5f, 0.04f}, 0.02f, 2, Rgb(0xB38CFF)), {0, 0.79f, -0.18f},
                 Quat::Euler({-8, 0, 0})));
  Merge(m, Moved(Cylinder(0.035f, 0.3f, 12, kSilver), {0, 0.2f, 0}));
  for (int i = 0; i < 5; ++i) {
    const float a = 2 * kPi * i / 5;
    const Vec3 tip{0.26f * std::sin(a), 0.06f, 0.26f * std::cos(a)};
    Merge(m, Capsule({0, 0.07f, 0}, tip, 0.025f, 0.02f, 8, kSilver));
    Merge(m, Moved(Sphere(0.035f, 8, 5, kInk), tip + Vec3{0, -0.025f, 0}));
  }
  return m;
}

}  // namespace art::meshes
