// The poses the shop sells beyond the rig's first six: each a gently breathing photo pose.
#include <mutex>

#include "art/rig/clips.h"
#include "art/rig/pose_builder.h"
#include "shop/shop_art.h"

namespace shop_art {
namespace {

namespace poses = art::poses;
using poses::Pose;
using poses::SidePoint;
using poses::Wave;
using poses::kLeft;
using poses::kRight;

// Relaxed shoulders and a breath with the phase: what every pose below starts from.
Pose AtEase(float p) {
  Pose s;
  const float b = Wave(p);
  s.Turn(art::kChest, {-1.5f * b, 0, 0});
  s.hips = {0, 0.004f * b, 0};
  return s;
}

void HandOnHip(Pose& s, int side) {
  s.Hand(side, SidePoint({0.18f, 0.94f, -0.02f}, side), SidePoint({1, 0.1f, -0.6f}, side));
  s.Limb(art::kLeftHand, side, {0, 0, -15});
}

// The disco point: one arm up and out to the sky, the other hand on the hip, weight on one leg.
Pose Disco(float p) {
  Pose s = AtEase(p);
  s.Limb(art::kLeftUpperArm, kRight, {-10, 0, 140 + 3 * Wave(p)}).Limb(art::kLeftLowerArm, kRight, {-5, 0, 0});
  HandOnHip(s, kLeft);
  s.Turn(art::kHips, {0, 0, 5}).Add(art::kChest, {0, 0, -6});
  s.Limb(art::kLeftUpperLeg, kLeft, {0, 0, 14}).Limb(art::kLeftFoot, kLeft, {0, 0, -10});
  s.Add(art::kHead, {-12, -18, -8});
  return s;
}

// Flexing both arms like a champion.
Pose Flex(float p) {
  Pose s = AtEase(p);
  const float pump = 0.015f * Wave(p, 2);
  for (int side = 0; side < 2; ++side) {
    s.Hand(side, SidePoint({0.44f, 1.72f + pump, 0.04f}, side), SidePoint({1, -0.35f, 0}, side));
    s.Limb(art::kLeftHand, side, {-20, 0, 0});
    s.Limb(art::kLeftUpperLeg, side, {0, 0, 9});
  }
  s.Add(art::kChest, {-8, 0, 0}).Add(art::kHead, {-6, 0, 0});
  return s;
}

// Down on one knee, arms thrown wide: ta-da!
Pose TaDa(float p) {
  Pose s = AtEase(p);
  s.hips = {0, -0.36f + 0.005f * Wave(p), 0.02f};
  s.Foot(kLeft, SidePoint({0.13f, 0.09f, 0.38f}, kLeft), {0, 0.3f, 1});
  s.Foot(kRight, SidePoint({0.13f, 0.1f, -0.42f}, kRight), {0, -0.2f, 1});
  for (int side = 0; side < 2; ++side) {
    s.Limb(art::kLeftUpperArm, side, {-15, 0, 122}).Limb(art::kLeftLowerArm, side, {0, 0, 12});
    s.Limb(art::kLeftHand, side, {0, 0, 20});
  }
  s.Add(art::kSpine, {-6, 0, 0}).Add(art::kHead, {-10, 0, 6});
  return s;
}

// The rock star: feet planted wide, leaning back, one fist high.
Pose RockStar(float p) {
  Pose s = AtEase(p);
  s.hips = {0, -0.05f, 0};
  for (int side = 0; side < 2; ++side) s.Limb(art::kLeftUpperLeg, side, {0, 0, 19}).Limb(art::kLeftFoot, side, {0, 0, -19});
  s.Turn(art::kSpine, {-10, 0, 0}).Add(art::kChest, {-6, 0, 0}).Add(art::kHead, {-16, 0, -10});
  s.Limb(art::kLeftUpperArm, kLeft, {-5, 0, 168 + 4 * Wave(p)}).Limb(art::kLeftLowerArm, kLeft, {-10, 0, 0});
  s.Hand(kRight, SidePoint({0.05f, 1.08f, 0.3f}, kRight), SidePoint({1, -1, 0}, kRight));
  return s;
}

}  // namespace

void AddShopPoseClips() {
  static std::once_flag once;
  std::call_once(once, [] {
    art::AddPoseClip(art::PoseSet::kPerformer, poses::MakeClip("pose7", 2.0f, true, 8, Disco));
    art::AddPoseClip(art::PoseSet::kPerformer, poses::MakeClip("pose8", 2.0f, true, 8, Flex));
    art::AddPoseClip(art::PoseSet::kPerformer, poses::MakeClip("pose9", 2.0f, true, 8, TaDa));
    art::AddPoseClip(art::PoseSet::kPerformer, poses::MakeClip("pose10", 2.0f, true, 8, RockStar));
  });
}

}  // namespace shop_art
