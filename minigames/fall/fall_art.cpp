#include "minigames/fall/fall_art.h"

#include <algorithm>
#include <cmath>

#include "art/art_assets.h"
#include "art/meshes/mesh_kit.h"
#include "art/rig/clips.h"
#include "art/rig/pose_builder.h"
#include "art/textures/paint.h"
#include "minigames/fall/fall_sounds.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/assets.h"

namespace Fall {
namespace {

using namespace art::paint;
using Picture = std::shared_ptr<const engine::Image>;

Picture AirStreak() {
  // A thin bright core in a soft sheath, fading out at the top and trailing off at the bottom.
  Canvas c(32, 256);
  c.Wash([](Vec2 p) {
    const float u = std::fabs(p.x - 16) / 16, v = p.y / 256;
    const float along = Smoothstep(0.0f, 0.2f, v) * (1 - Smoothstep(0.55f, 1.0f, v));
    const float sheath = 1 - Smoothstep(0.15f, 1.0f, u);
    const float core = 1 - Smoothstep(0.0f, 0.25f, u);
    return Rgba{1, 1, 1, Clamp01(along * (0.45f * sheath + 0.55f * core))};
  });
  return c.Finish();
}

Picture AirColumn() {
  // The light of the fan, drawn additively: a column over the fan, bright at its foot, soft at
  // the sides, gone towards the top.
  Canvas c(128, 256, 2);
  c.Wash([](Vec2 p) {
    const float u = std::fabs(p.x - 64) / 64, v = 1 - p.y / 256;  // v: 0 at the fan
    const float half = 0.62f + 0.3f * v;
    const float side = 1 - Smoothstep(half * 0.45f, half, u);
    const float rise = (1 - Smoothstep(0.05f, 1.0f, v)) * (0.55f + 0.45f * (1 - v));
    const float foot = (1 - Smoothstep(0.0f, 0.12f, v)) * (1 - Smoothstep(0.5f, 0.95f, u));
    return Rgba{1, 1, 1, Clamp01(side * rise * 0.7f + foot * 0.15f)};
  });
  return c.Finish();
}

Picture WindArrow() {
  // Two chevrons and a tail of air lines, pointing right: white with the game's violet rim so it
  // reads on the bright backdrop and on the night.
  Canvas c(256, 128);
  auto chevron = [](Vec2 p, float x) {
    return std::min(Capsule(p, {x - 34, 24}, {x, 64}, 12), Capsule(p, {x, 64}, {x - 34, 104}, 12));
  };
  auto tail = [](Vec2 p) {
    return std::min({Capsule(p, {22, 46}, {120, 46}, 7), Capsule(p, {8, 64}, {132, 64}, 8),
                     Capsule(p, {22, 82}, {120, 82}, 7)});
  };
  auto all = [&](Vec2 p) { return std::min({chevron(p, 232), chevron(p, 182), tail(p)}); };
  c.Fill([&](Vec2 p) { return all(p - Vec2{0, 5}) - 8; }, Rgba{kInk.r, kInk.g, kInk.b, 0.35f}, 8);
  c.Fill([&](Vec2 p) { return all(p) - 6; }, kInk);
  c.FillVertical(all, kWhite, Hex(0xD6F2FF), 20, 108);
  return c.Finish();
}

Picture EdgeMark() {
  // Dashes up a line with a glow round them.
  Canvas c(64, 256);
  c.Fill([](Vec2 p) { return Box(p, {32, 128}, {7, 124}, 7); }, Rgba{1, 1, 1, 0.28f}, 18);
  for (int i = 0; i < 5; ++i) {
    const float y = 26 + i * 51.0f;
    c.Fill([y](Vec2 p) { return Box(p, {32, y}, {6, 16}, 6); }, kWhite);
  }
  return c.Finish();
}

void AddPicture(engine::Assets& assets, const char* name, int w, int h, Picture (*paint)(),
                engine::Vec2 pivot = {0.5f, 0.5f}) {
  auto texture = art::MakeLazyTexture(name, w, h, paint);
  assets.Add(texture);
  assets.Add(engine::MakeSprite(texture, pivot, 100.0f));
}

engine::gfx::MeshData CrashMat() {
  // A fat padded mat: a red cushion with a white band round it and a paler top.
  namespace m = art::meshes;
  const m::Color red = m::Rgb(0xFF5470), band = m::Rgb(0xFFFFFF), top = m::Rgb(0xFF8FA3),
                 seam = m::Rgb(0xC8325A);
  m::MeshData mesh = m::Moved(m::RoundedBox({1.6f, 0.62f, 1.8f}, 0.16f, 4, red), {0, 0.31f, 0});
  m::Merge(mesh, m::Moved(m::RoundedBox({1.63f, 0.12f, 1.83f}, 0.05f, 2, band), {0, 0.3f, 0}));
  m::Merge(mesh, m::Moved(m::RoundedBox({1.36f, 0.06f, 1.56f}, 0.03f, 2, top), {0, 0.63f, 0}));
  for (float x : {-0.4f, 0.0f, 0.4f})
    m::Merge(mesh, m::Moved(m::RoundedBox({0.03f, 0.02f, 1.5f}, 0.01f, 1, seam), {x, 0.665f, 0}));
  return mesh;
}

// ---- poses: how the performer comes down ----

namespace poses = art::poses;
using poses::Pose;
using poses::SidePoint;

// Flailing in the drop: arms thrown up and waving, knees pulled up.
Pose Tumble(float p) {
  Pose s;
  for (int side = 0; side < 2; ++side) {
    const float sgn = side == poses::kLeft ? 1.0f : -1.0f;
    const float wave = poses::Wave(p, 3, side * 0.5f);
    s.Limb(art::kLeftUpperArm, side, {-20, 0, 150 + 20 * wave * sgn})
        .Limb(art::kLeftLowerArm, side, {-30 - 20 * wave, 0, 0});
    s.Limb(art::kLeftUpperLeg, side, {-55 + 15 * wave, 0, 10})
        .Limb(art::kLeftLowerLeg, side, {70 - 15 * wave, 0, 0});
  }
  s.Turn(art::kSpine, {-12, 0, 0}).Turn(art::kHead, {-25, 0, 8 * poses::Wave(p, 2)});
  s.hips = {0, 0.05f, 0};
  return s;
}

// Sitting on the mat, legs out in front, propped on the hands behind.
Pose Seated(float p, float dazed) {
  Pose s;
  s.hips = {0, -0.62f, -0.05f};
  s.Turn(art::kSpine, {-14, 0, 0}).Turn(art::kChest, {-6, 0, 0});
  s.Turn(art::kHead, {-8, 18 * dazed * poses::Wave(p, 2), 10 * dazed * poses::Wave(p, 2, 0.25f)});
  for (int side = 0; side < 2; ++side) {
    s.Limb(art::kLeftUpperLeg, side, {-82, 0, 12}).Limb(art::kLeftLowerLeg, side, {12, 0, 0});
    s.Limb(art::kLeftUpperArm, side, {35, 0, 28}).Limb(art::kLeftLowerArm, side, {-10, 0, 0});
  }
  return s;
}

// Slumped on the mat, arms limp, shaking the head; the face stays up where the audience sees it.
Pose Slumped(float p) {
  Pose s = Seated(p, 0);
  s.Turn(art::kSpine, {4, 0, 0}).Turn(art::kChest, {8, 0, 0});
  s.Turn(art::kHead, {-4, 16 * poses::Wave(p, 1.5f), 6});
  for (int side = 0; side < 2; ++side) {
    s.Limb(art::kLeftShoulder, side, {0, 0, -8});
    s.Limb(art::kLeftUpperArm, side, {-30, 0, 10}).Limb(art::kLeftLowerArm, side, {-25, 0, 0});
  }
  return s;
}

// Blends two poses' turns and hips (reaches are solved first, so they blend as turns).
Pose Blend(const Pose& a, const Pose& b, float t) {
  const Pose ra = poses::Resolve(a), rb = poses::Resolve(b);
  Pose out;
  for (size_t i = 0; i < out.turn.size(); ++i)
    out.turn[i] = engine::Slerp(ra.turn[i], rb.turn[i], t);
  out.hips = ra.hips + (rb.hips - ra.hips) * t;
  return out;
}

Pose FallDown(float p) {
  // The drop takes half the clip (half a second); the landing folds into the seat.
  const float land = poses::Ease(std::clamp((p - 0.38f) / 0.17f, 0.0f, 1.0f));
  return Blend(Tumble(p), Seated(p, 1), land);
}

Pose LoseSeated(float p) {
  const float land = poses::Ease(std::clamp((p - 0.15f) / 0.07f, 0.0f, 1.0f));
  const float slump = poses::Ease(std::clamp((p - 0.3f) / 0.2f, 0.0f, 1.0f));
  return Blend(Blend(Tumble(p), Seated(p, 0.5f), land), Slumped(p), slump);
}

}  // namespace

void RegisterFallArt(engine::Assets& assets) {
  AddPicture(assets, "air_streak", 32, 256, AirStreak);
  AddPicture(assets, "air_column", 128, 256, AirColumn, {0.5f, 0.0f});
  AddPicture(assets, "wind_arrow", 256, 128, WindArrow);
  AddPicture(assets, "edge_mark", 64, 256, EdgeMark);
  assets.Add(art::MakeMeshAsset("crash_mat", CrashMat));
  AddFallSounds(assets);
  art::AddPoseClip(art::PoseSet::kPerformer,
                   poses::MakeClip("fallDown", 1.0f, false, 20, FallDown));
  art::AddPoseClip(art::PoseSet::kPerformer,
                   poses::MakeClip("loseSeated", 2.5f, false, 30, LoseSeated));
}

}  // namespace Fall
