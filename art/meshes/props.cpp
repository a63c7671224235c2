// The mini-games' props: tray and glasses, ball, instruments, microphone, punching bag, the fan,
// the knife board with its figure, knives and the trophy.
#include <cmath>
#include <vector>

#include "art/meshes/mesh_kit.h"
#include "art/meshes/meshes.h"

namespace art::meshes {
namespace {

constexpr float kPi = engine::kPi;

const Color kSilver = Rgb(0xE4E6F0), kSteel = Rgb(0xB9BDD0), kGold = Rgb(0xFFC43D),
            kGoldLight = Rgb(0xFFE27A), kInk = Rgb(0x3A2C55), kWhite = Rgb(0xFFFFFF),
            kCream = Rgb(0xFFF6E8), kWood = Rgb(0xD9925B), kWoodDark = Rgb(0xA8653A),
            kPink = Rgb(0xFF6FA8), kPinkLight = Rgb(0xFFB6D5), kMint = Rgb(0x4FDDB0),
            kSky = Rgb(0x5AB8FF), kLilac = Rgb(0xB38CFF), kYellow = Rgb(0xFFD23F),
            kRed = Rgb(0xFF4D5E);

std::vector<Vec2> Star(float r, float inner) {
  std::vector<Vec2> v;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi * 0.5f + kPi * i / 5;
    const float rr = i % 2 ? r * inner : r;
    v.push_back({std::cos(a) * rr, std::sin(a) * rr});
  }
  return v;
}

}  // namespace

MeshData Tray() {
  // Origin: the middle of the tray's top (glasses stand at y = 0); 0.64 across.
  const Vec2 p[] = {{0.0f, -0.035f}, {0.26f, -0.035f}, {0.3f, -0.02f},   {0.325f, 0.01f},
                    {0.33f, 0.03f},  {0.315f, 0.035f}, {0.305f, 0.012f}, {0.305f, 0.0f},
                    {0.305f, 0.0f},  {0.0f, 0.0f}};
  MeshData m = Lathe(p, 32, kSilver, false);
  Merge(m, Moved(Torus(0.318f, 0.014f, 32, 6, kGold), {0, 0.03f, 0}));
  Merge(m, Moved(Disc(0.2f, 0.23f, 32, Rgb(0xF4F5FA)), {0, 0.002f, 0}));
  return m;
}

MeshData Glass() {
  // Origin: the middle of the foot; 0.24 tall. Pale so the game's colour tints it.
  const Vec2 p[] = {{0.0f, 0.0f},     {0.06f, 0.0f},   {0.065f, 0.008f}, {0.03f, 0.018f},
                    {0.012f, 0.03f},  {0.011f, 0.09f}, {0.02f, 0.105f},  {0.06f, 0.13f},
                    {0.078f, 0.17f},  {0.08f, 0.23f},  {0.08f, 0.23f},   {0.072f, 0.232f},
                    {0.072f, 0.232f}, {0.07f, 0.17f},  {0.0f, 0.135f}};
  MeshData m = Lathe(p, 24, Rgb(0xF2F6FF), false);
  // The drink inside, a little darker, and a bright rim.
  Merge(m, Moved(Disc(0.0f, 0.071f, 24, Rgb(0xE4ECFF)), {0, 0.205f, 0}));
  Merge(m, Moved(Torus(0.076f, 0.006f, 24, 4, kWhite), {0, 0.231f, 0}));
  return m;
}

MeshData Ball() {
  // Origin: the ball's centre; radius 0.25. A beach ball of six coloured panels with white caps.
  MeshData m;
  const Color panels[6] = {kPink, kYellow, kSky, kWhite, kMint, kLilac};
  const float r = 0.25f;
  const int rings = 16, steps = 6;
  for (int w = 0; w < 6; ++w) {
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (int j = 0; j <= rings; ++j) {
      const float phi = kPi * j / rings;  // 0 at the bottom
      for (int i = 0; i <= steps; ++i) {
        const float th = 2 * kPi * (w + static_cast<float>(i) / steps) / 6;
        const Vec3 n{std::sin(phi) * std::sin(th), -std::cos(phi), std::sin(phi) * std::cos(th)};
        m.positions.push_back(n * r);
        m.normals.push_back(n);
        const bool cap = j <= 1 || j >= rings - 1;
        m.colors.push_back(cap ? kWhite : panels[w]);
        m.uvs.push_back({static_cast<float>(i) / steps, 1 - static_cast<float>(j) / rings});
      }
    }
    const uint32_t row = steps + 1;
    for (uint32_t j = 0; j < static_cast<uint32_t>(rings); ++j) {
      for (uint32_t i = 0; i < static_cast<uint32_t>(steps); ++i) {
        const uint32_t a = base + j * row + i;
        m.indices.insert(m.indices.end(), {a, a + 1, a + 1 + row, a, a + 1 + row, a + row});
      }
    }
  }
  return m;
}

MeshData Guitar() {
  // Origin: the middle of the body; strings face +Z, the neck runs along +X (0.9 long in all).
  // In the "guitar" clip it sits at (-0.04, 1.0, 0.2) of the performer, turned (0, 0, 22).
  MeshData m;
  const Color body = Rgb(0xFF6F86), rim = Rgb(0xFFF1D6);
  Merge(m, Moved(Sphere(1, 20, 10, body), {-0.1f, 0, 0}, {}, {0.2f, 0.19f, 0.06f}));
  Merge(m, Moved(Sphere(1, 20, 10, body), {0.1f, 0, 0}, {}, {0.15f, 0.14f, 0.055f}));
  Merge(m, Moved(Torus(1, 0.12f, 24, 6, rim), {-0.1f, 0, 0}, Quat::Euler({90, 0, 0}),
                 {0.2f, 0.19f, 0.2f}));
  Merge(m, Moved(Disc(0, 0.05f, 20, kInk), {0.05f, 0, 0.057f}, Quat::Euler({90, 0, 0})));
  Merge(m,
        Moved(Torus(0.055f, 0.008f, 20, 4, kYellow), {0.05f, 0, 0.057f}, Quat::Euler({90, 0, 0})));
  Merge(m, Moved(RoundedBox({0.09f, 0.025f, 0.02f}, 0.008f, 2, kWoodDark), {-0.17f, 0, 0.06f}));
  Merge(m, Moved(RoundedBox({0.52f, 0.05f, 0.03f}, 0.012f, 2, kWood), {0.45f, 0, 0.03f}));
  for (int i = 0; i < 6; ++i) {
    Merge(m, Moved(RoundedBox({0.004f, 0.052f, 0.033f}, 0.0019f, 1, kSilver),
                   {0.26f + i * 0.08f, 0, 0.032f}));
  }
  Merge(m, Moved(RoundedBox({0.12f, 0.08f, 0.03f}, 0.02f, 2, body), {0.76f, 0.005f, 0.025f},
                 Quat::Euler({0, 0, 8})));
  for (int i = 0; i < 3; ++i) {
    for (float y : {-0.05f, 0.055f})
      Merge(m, Moved(Sphere(0.012f, 6, 4, kCream), {0.72f + i * 0.035f, y, 0.03f}));
  }
  for (int i = 0; i < 4; ++i) {
    const float y = -0.018f + i * 0.012f;
    Merge(m, Moved(RoundedBox({0.9f, 0.003f, 0.003f}, 0.0014f, 1, kSilver), {0.3f, y, 0.06f}));
  }
  return m;
}

MeshData Piano() {
  // Origin: the floor under the middle of the piano; 1.5 wide, 1.25 high. The keys, 0.8 high,
  // face +Z with their front edge at z = 0.36; the player's stool stands at z = 0.72.
  MeshData m;
  const Color body = Rgb(0x5A3FAE), trim = kGold;
  Merge(m, Moved(RoundedBox({1.5f, 1.2f, 0.45f}, 0.06f, 2, body), {0, 0.65f, -0.12f}));
  Merge(m, Moved(RoundedBox({1.56f, 0.06f, 0.5f}, 0.03f, 2, Rgb(0x6F52C8)), {0, 1.27f, -0.12f}));
  Merge(m, Moved(RoundedBox({1.44f, 0.1f, 0.3f}, 0.03f, 2, body), {0, 0.72f, 0.22f}));
  Merge(m, Moved(RoundedBox({1.5f, 0.03f, 0.03f}, 0.012f, 2, trim), {0, 0.68f, 0.37f}));
  // White keys, then the black ones between them in the usual 2-3 groups.
  const int white_keys = 15;
  const float kw = 1.36f / white_keys;
  for (int i = 0; i < white_keys; ++i) {
    Merge(m, Moved(RoundedBox({kw * 0.92f, 0.035f, 0.2f}, 0.01f, 2, kWhite),
                   {-0.68f + kw * (i + 0.5f), 0.79f, 0.26f}));
  }
  for (int i = 0; i < white_keys - 1; ++i) {
    const int n = i % 7;
    if (n == 2 || n == 6) continue;
    Merge(m, Moved(RoundedBox({kw * 0.55f, 0.04f, 0.12f}, 0.01f, 2, kInk),
                   {-0.68f + kw * (i + 1), 0.815f, 0.21f}));
  }
  // The music stand with a sheet of notes, and two legs under the keys.
  Merge(m, Moved(RoundedBox({0.8f, 0.3f, 0.03f}, 0.012f, 2, Rgb(0x6F52C8)), {0, 1.0f, 0.12f},
                 Quat::Euler({-12, 0, 0})));
  Merge(m, Moved(RoundedBox({0.36f, 0.24f, 0.01f}, 0.004f, 1, kCream), {0, 1.01f, 0.14f},
                 Quat::Euler({-12, 0, 0})));
  for (float x : {-0.64f, 0.64f}) {
    Merge(m, Moved(Cylinder(0.035f, 0.64f, 12, body), {x, 0.36f, 0.3f}));
    Merge(m, Moved(Sphere(0.05f, 10, 6, trim), {x, 0.04f, 0.3f}));
  }
  Merge(m, Moved(RoundedBox({1.3f, 0.02f, 0.02f}, 0.008f, 1, trim), {0, 1.15f, 0.105f}));
  return m;
}

MeshData PianoStool() {
  // Origin: the floor under the seat; seat top at 0.45.
  MeshData m = Moved(Cylinder(0.22f, 0.09f, 24, kPink, 0.04f), {0, 0.405f, 0});
  Merge(m, Moved(Cylinder(0.2f, 0.03f, 24, kGold), {0, 0.355f, 0}));
  for (int i = 0; i < 3; ++i) {
    const float a = 2 * kPi * i / 3 + 0.5f;
    Merge(m, Capsule({0.12f * std::sin(a), 0.35f, 0.12f * std::cos(a)},
                     {0.2f * std::sin(a), 0.02f, 0.2f * std::cos(a)}, 0.022f, 0.02f, 8, kWoodDark));
  }
  return m;
}

MeshData Microphone() {
  // Origin: the floor under the stand; the microphone at 1.42 points towards -Z, at a singer
  // standing 0.32 behind the stand.
  MeshData m = Moved(Cylinder(0.17f, 0.03f, 24, kInk, 0.012f), {0, 0.015f, 0});
  Merge(m, Moved(Cylinder(0.014f, 1.28f, 10, kSteel), {0, 0.66f, 0}));
  Merge(m, Moved(Sphere(0.024f, 8, 5, kInk), {0, 1.3f, 0}));
  const Quat tilt = Quat::Euler({-60, 0, 0});
  Merge(m, Moved(Cylinder(0.022f, 0.16f, 12, kInk, 0.008f),
                 Vec3{0, 1.32f, 0} + tilt * Vec3{0, 0.08f, 0}, tilt));
  Merge(m, Moved(Torus(0.03f, 0.008f, 14, 4, kGold), Vec3{0, 1.32f, 0} + tilt * Vec3{0, 0.16f, 0},
                 tilt));
  Merge(m, Moved(Sphere(0.048f, 14, 8, kSteel), Vec3{0, 1.32f, 0} + tilt * Vec3{0, 0.2f, 0}, tilt));
  return m;
}

MeshData PunchingBag() {
  // Origin: the hook it hangs from; the bag hangs down 1.5 (its middle 0.95 below the hook).
  MeshData m;
  for (int i = 0; i < 3; ++i) {
    Merge(m, Moved(Torus(0.03f, 0.008f, 10, 4, kSteel), {0, -0.04f - i * 0.07f, 0},
                   Quat::Euler({0, i * 90.0f, 90})));
  }
  Merge(m, Moved(Cylinder(0.07f, 0.06f, 14, kSteel, 0.02f), {0, -0.24f, 0}));
  Merge(m, Capsule({0, -0.44f, 0}, {0, -1.44f, 0}, 0.23f, 0.21f, 20, kRed));
  Merge(m, Moved(Cylinder(0.235f, 0.12f, 20, kWhite), {0, -0.62f, 0}));
  Merge(m, Moved(Cylinder(0.225f, 0.1f, 20, kWhite), {0, -1.3f, 0}));
  Merge(m, Moved(Extrude(Star(0.12f, 0.45f), 0.02f, kYellow), {0, -0.95f, 0.228f}));
  return m;
}

MeshData Fan() {
  // Origin: the floor under the fan's middle; the fan lies flat and blows up (+Y), 1.8 across.
  // Its propeller ("fan_propeller") sits at (0, 0.2, 0).
  const Vec2 housing[] = {{0.0f, 0.0f},   {0.9f, 0.0f},   {0.9f, 0.0f},
                          {0.92f, 0.3f},  {0.9f, 0.36f},  {0.84f, 0.36f},
                          {0.82f, 0.32f}, {0.82f, 0.06f}, {0.0f, 0.06f}};
  MeshData m = Lathe(housing, 40, kMint, false);
  Merge(m, Moved(Torus(0.9f, 0.035f, 40, 6, kWhite), {0, 0.36f, 0}));
  for (float r : {0.28f, 0.52f, 0.76f})
    Merge(m, Moved(Torus(r, 0.012f, 40, 4, kWhite), {0, 0.37f, 0}));
  for (int i = 0; i < 8; ++i) {
    const float a = 2 * kPi * i / 8;
    Merge(m, Capsule({0.08f * std::sin(a), 0.37f, 0.08f * std::cos(a)},
                     {0.84f * std::sin(a), 0.37f, 0.84f * std::cos(a)}, 0.012f, 0.012f, 6, kWhite));
  }
  Merge(m, Moved(Sphere(0.1f, 12, 6, kYellow), {0, 0.36f, 0}, {}, {1, 0.5f, 1}));
  Merge(m, Moved(Cylinder(0.12f, 0.16f, 16, kSteel), {0, 0.12f, 0}));
  return m;
}

MeshData FanPropeller() {
  // Origin: the hub; four blades in the XZ plane, spun about Y.
  MeshData m = Moved(Sphere(0.11f, 12, 6, kWhite), {}, {}, {1, 0.6f, 1});
  for (int i = 0; i < 4; ++i) {
    const Quat turn = Quat::Euler({0, 90.0f * i, 0});
    Merge(m, Moved(Sphere(1, 16, 10, kWhite), turn * Vec3{0, 0, 0.42f},
                   turn * Quat::Euler({0, 0, 18}), {0.16f, 0.03f, 0.34f}));
  }
  return m;
}

MeshData KnifeBoard() {
  // Origin: the board's centre; the target face looks +Z and the board spins about Z. Radius 1.2.
  const Quat face = Quat::Euler({90, 0, 0});
  MeshData m = Moved(Cylinder(1.2f, 0.14f, 48, kWoodDark, 0.04f), {}, face);
  const float rings[][2] = {{0, 0.25f}, {0.25f, 0.5f}, {0.5f, 0.75f}, {0.75f, 1.0f}, {1.0f, 1.12f}};
  const Color colours[] = {kRed, kCream, kPinkLight, kCream, kWood};
  for (int i = 0; i < 5; ++i)
    Merge(m, Moved(Disc(rings[i][0], rings[i][1], 48, colours[i]), {0, 0, 0.072f}, face));
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * kPi * i / 12;
    Merge(m, Moved(Sphere(0.03f, 6, 4, kGold), {1.16f * std::sin(a), 1.16f * std::cos(a), 0.075f}));
  }
  Merge(m, Moved(Cylinder(0.1f, 0.1f, 16, kSteel), {0, 0, -0.1f}, face));
  return m;
}

MeshData KnifeBoardFigure() {
  // Origin: the board's centre (parent it to the board unmoved); a spread-out assistant strapped
  // on the face, 1.8 tall from hand to foot, in front of the board (z 0.07 .. 0.3).
  MeshData m;
  const Color skin = Rgb(0xFFD3B5), suit = Rgb(0x5AB8FF), stripe = kWhite, hair = Rgb(0xFFB02E);
  const float z = 0.17f;
  Merge(m, Moved(Sphere(0.16f, 18, 10, skin), {0, 0.56f, z + 0.03f}));
  Merge(m, Moved(SphereCap(0.172f, 100, 18, 8, hair), {0, 0.57f, z + 0.02f},
                 Quat::Euler({-25, 0, 0})));
  for (float x : {-0.055f, 0.055f}) {
    Merge(m, Moved(Ellipsoid({0.025f, 0.04f, 0.015f}, 8, 6, kInk), {x, 0.575f, z + 0.175f}));
    Merge(m, Moved(Ellipsoid({0.03f, 0.018f, 0.008f}, 8, 4, Rgb(0xFF9AB0)),
                   {x * 1.8f, 0.52f, z + 0.16f}));
  }
  Merge(m, Moved(Torus(0.04f, 0.008f, 10, 4, Rgb(0xC8405E)), {0, 0.5f, z + 0.17f},
                 Quat::Euler({90, 0, 0}), {1, 1, 0.4f}));
  // Body in a striped leotard.
  Merge(m, Moved(Sphere(1, 16, 10, suit), {0, 0.14f, z}, {}, {0.2f, 0.3f, 0.13f}));
  for (float y : {0.02f, 0.16f, 0.3f}) {
    Merge(m, Moved(Torus(1, 0.08f, 16, 4, stripe), {0, y, z}, {},
                   {0.2f * std::sqrt(1 - std::pow((y - 0.14f) / 0.3f, 2.0f)), 0.3f,
                    0.13f * std::sqrt(1 - std::pow((y - 0.14f) / 0.3f, 2.0f))}));
  }
  for (int side = 0; side < 2; ++side) {
    const float s = side ? -1.0f : 1.0f;
    // Arms up and out, legs down and out: a star on the board.
    Merge(m, Capsule({0.15f * s, 0.34f, z}, {0.48f * s, 0.7f, z}, 0.05f, 0.045f, 10, skin));
    Merge(m, Moved(Sphere(0.06f, 10, 6, skin), {0.5f * s, 0.73f, z}));
    Merge(m, Capsule({0.1f * s, -0.1f, z}, {0.36f * s, -0.72f, z}, 0.07f, 0.055f, 12, suit));
    Merge(m,
          Moved(RoundedBox({0.12f, 0.1f, 0.18f}, 0.04f, 2, kPink), {0.38f * s, -0.79f, z + 0.04f}));
    // The straps holding wrists and ankles to the board.
    Merge(m, Moved(Torus(0.055f, 0.012f, 12, 4, kInk), {0.43f * s, 0.64f, z},
                   Quat::Euler({0, 0, 90 - 48 * s})));
    Merge(m, Moved(Torus(0.065f, 0.012f, 12, 4, kInk), {0.32f * s, -0.62f, z},
                   Quat::Euler({0, 0, 90 + 22 * s})));
  }
  return m;
}

MeshData Knife() {
  // Origin: the guard; the blade points +Y (tip at 0.3), the handle runs down to -0.16.
  const Vec2 blade[] = {
      {-0.024f, 0.0f}, {0.026f, 0.0f}, {0.026f, 0.2f}, {0.0f, 0.3f}, {-0.024f, 0.23f}};
  MeshData m = Extrude(blade, 0.008f, kSilver);
  const Vec2 edge[] = {{0.015f, 0.01f}, {0.026f, 0.01f}, {0.026f, 0.2f}, {0.004f, 0.285f}};
  Merge(m, Extrude(edge, 0.009f, Rgb(0xFFFFFF)));
  Merge(m, Moved(RoundedBox({0.1f, 0.024f, 0.034f}, 0.01f, 2, kGold), {0, -0.008f, 0}));
  Merge(m, Capsule({0, -0.02f, 0}, {0, -0.14f, 0}, 0.021f, 0.024f, 10, kPink));
  Merge(m, Moved(Sphere(0.028f, 10, 6, kGold), {0, -0.16f, 0}));
  return m;
}

MeshData Trophy() {
  // Origin: the bottom of the base; 0.55 tall.
  MeshData m = Moved(RoundedBox({0.26f, 0.09f, 0.26f}, 0.025f, 2, Rgb(0x5A3FAE)), {0, 0.045f, 0});
  Merge(m, Moved(RoundedBox({0.2f, 0.05f, 0.2f}, 0.015f, 2, Rgb(0x6F52C8)), {0, 0.115f, 0}));
  Merge(m, Moved(RoundedBox({0.1f, 0.03f, 0.005f}, 0.002f, 1, kGoldLight), {0, 0.05f, 0.131f}));
  const Vec2 cup[] = {{0.0f, 0.14f},    {0.07f, 0.14f},  {0.075f, 0.155f}, {0.03f, 0.17f},
                      {0.022f, 0.2f},   {0.024f, 0.25f}, {0.05f, 0.27f},   {0.12f, 0.32f},
                      {0.145f, 0.4f},   {0.15f, 0.47f},  {0.15f, 0.47f},   {0.135f, 0.475f},
                      {0.135f, 0.475f}, {0.13f, 0.41f},  {0.0f, 0.33f}};
  Merge(m, Lathe(cup, 28, kGold, false));
  for (float x : {-1.0f, 1.0f}) {
    Merge(m, Moved(Torus(0.07f, 0.016f, 16, 6, kGold), {0.15f * x, 0.39f, 0},
                   Quat::Euler({90, 0, 0}), {0.8f, 1, 1.2f}));
  }
  Merge(m, Moved(Extrude(Star(0.055f, 0.45f), 0.02f, kGoldLight), {0, 0.37f, 0.128f},
                 Quat::Euler({-14, 0, 0})));
  return m;
}

MeshData StarDeco() {
  // Origin: the centre; 1 across, facing +Z: a gold star with a lighter face and a white glint.
  MeshData m = Extrude(Star(0.5f, 0.48f), 0.16f, kGold);
  Merge(m, Moved(Extrude(Star(0.4f, 0.48f), 0.04f, kGoldLight), {0, -0.01f, 0.08f}));
  Merge(m, Moved(Sphere(0.05f, 10, 6, kWhite), {-0.12f, 0.14f, 0.1f}, {}, {1, 1, 0.4f}));
  return m;
}

}  // namespace art::meshes
