/*
 * Turns poses described by bone turns and by hand or foot targets into keyed animation clips.
 * MakeClip samples a shape function over phases 0 to 1, Resolve has Solve replace each sample's
 * targets with limb turns, and only bones that leave the bind pose get a track. Targets are merely
 * recorded while a pose is being put together, so trunk and hips must be final by the time Resolve
 * runs. All of it measures against the performer's rig, which also serves the jury because both
 * share their bones. The small curves at the end shape motion over the phase.
 */
#include "art/rig/pose_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art::poses {
namespace {

using engine::Mat4;

// The shortest turn from unit a to unit b.
Quat FromTo(Vec3 a, Vec3 b) {
  a = a.Normalized();
  b = b.Normalized();
  // Rounding can push the dot product just past 1, where acos has no result.
  const float d = std::clamp(a.Dot(b), -1.0f, 1.0f);
  if (d > 0.99999f) return {};
  Vec3 axis = a.Cross(b);
  // Opposite directions have no cross product, so any perpendicular axis will do; x is used unless
  // a already lies close to it.
  if (axis.Length() < 1e-6f) axis = std::fabs(a.x) < 0.9f ? a.Cross({1, 0, 0}) : a.Cross({0, 1, 0});
  return Quat::AngleAxis(std::acos(d) * engine::kRadToDeg, axis);
}

std::vector<LocalPose> Locals(const Rig& rig, const Pose& p) {
  std::vector<LocalPose> l = rig.BindPose();
  for (size_t i = 0; i < l.size(); ++i) l[i].rotation = p.turn[i];
  // Only the hips shift. Other bones keep their bind offsets, so no limb changes length.
  l[kHips].position = l[kHips].position + p.hips;
  return l;
}

Vec3 Point(const Mat4& m, Vec3 p) {
  return m.TransformPoint(p);
}

// Two-bone reach: turns `upper` and `lower` (children of `parent`) so the joint after `lower`
// lands on target, the middle joint bending towards pole.
void Solve(const Rig& rig, Pose& pose, int parent, int upper, int lower, int end, const Reach& r) {
  // Any turn set earlier on these two bones is dropped; the reach alone decides them.
  pose.turn[static_cast<size_t>(upper)] = {};
  pose.turn[static_cast<size_t>(lower)] = {};
  // The parent's model matrix, from its own chain of ancestors only.
  int chain[kPerformerBoneCount];
  int depth = 0;
  for (int b = parent; b >= 0 && depth < kPerformerBoneCount;
       b = rig.bones[static_cast<size_t>(b)].parent) {
    chain[depth++] = b;
  }
  // Multiplied from the root down, the reverse of how the chain was gathered.
  Mat4 pm = Mat4::Identity();
  for (int i = depth - 1; i >= 0; --i) {
    const size_t b = static_cast<size_t>(chain[i]);
    const Vec3 at = rig.bones[b].offset + (b == kHips ? pose.hips : Vec3{});
    pm = pm * Mat4::TRS(at, pose.turn[b], Vec3::One());
  }
  const Mat4 inv = pm.Inverse();
  // Work in the parent's space, where the bind directions are as modelled.
  const Vec3 s = rig.bones[static_cast<size_t>(upper)].offset;
  const Vec3 d1 = rig.bones[static_cast<size_t>(lower)].offset;
  const Vec3 d2 = rig.bones[static_cast<size_t>(end)].offset;
  const float l1 = d1.Length(), l2 = d2.Length();
  const Vec3 t = Point(inv, r.target);
  // The pole is a direction, so it is transformed without the parent's position.
  const Vec3 pole = inv.TransformVector(r.pole).Normalized();
  Vec3 d = t - s;
  float len = d.Length();
  // Keeps the triangle slightly open. A target out of reach leaves the limb almost straight
  // towards it; for the arm, lengths 0.248 and 0.222 limit the reach to about 0.469.
  const float lo = std::fabs(l1 - l2) + 1e-3f, hi = l1 + l2 - 1e-3f;
  if (len < 1e-5f) d = {0, -1, 0};
  len = std::clamp(len, lo, hi);
  const Vec3 dir = d.Normalized();
  // The part of the pole at right angles to the reach, which is the way the joint bends.
  Vec3 side = pole - dir * pole.Dot(dir);
  if (side.Length() < 1e-5f)
    side = std::fabs(dir.y) < 0.9f ? Vec3{0, 1, 0}.Cross(dir) : Vec3{1, 0, 0};
  side = side.Normalized();
  // Law of cosines: a runs along the reach to below the joint and h goes out to it. Two bones of
  // 0.25 reaching 0.4 give a = 0.2 and h = 0.15.
  const float a = (l1 * l1 - l2 * l2 + len * len) / (2 * len);
  const float h = std::sqrt(std::max(l1 * l1 - a * a, 0.0f));
  const Vec3 elbow = s + dir * a + side * h;
  const Vec3 wrist = s + dir * len;
  const Quat q1 = FromTo(d1, elbow - s);
  const Quat g2 = FromTo(d2, wrist - elbow);
  pose.turn[static_cast<size_t>(upper)] = q1;
  // g2 is expressed in the parent's space, but the lower bone inherits q1, so that is taken out
  // first.
  pose.turn[static_cast<size_t>(lower)] = (q1.Inverse() * g2).Normalized();
}

}  // namespace

int SideBone(int left_bone, int side) {
  if (side != kRight) return left_bone;
  switch (left_bone) {
    case kLeftShoulder:
      return kRightShoulder;
    case kLeftUpperArm:
      return kRightUpperArm;
    case kLeftLowerArm:
      return kRightLowerArm;
    case kLeftHand:
      return kRightHand;
    case kLeftUpperLeg:
      return kRightUpperLeg;
    case kLeftLowerLeg:
      return kRightLowerLeg;
    case kLeftFoot:
      return kRightFoot;
    default:
      return left_bone;
  }
}

Pose& Pose::Limb(int left_bone, int side, Vec3 euler) {
  return Turn(SideBone(left_bone, side), SideEuler(euler, side));
}

Pose& Pose::Hand(int side, Vec3 target, Vec3 pole) {
  // Only notes the target; a second call for the same side replaces it.
  hand[side == kRight] = {true, target, pole};
  return *this;
}

Pose& Pose::Foot(int side, Vec3 target, Vec3 pole) {
  foot[side == kRight] = {true, target, pole};
  return *this;
}

Pose Resolve(const Pose& in) {
  const Rig& rig = *PerformerRig();
  Pose p = in;
  for (int s = 0; s < 2; ++s) {
    if (p.foot[s].on) {
      const int upper = SideBone(kLeftUpperLeg, s), lower = SideBone(kLeftLowerLeg, s),
                foot = SideBone(kLeftFoot, s);
      Solve(rig, p, kHips, upper, lower, foot, p.foot[s]);
      // A planted foot lies flat whatever the leg above it does (the pose's own foot turn on top).
      const Quat leg =
          p.turn[kHips] * p.turn[static_cast<size_t>(upper)] * p.turn[static_cast<size_t>(lower)];
      // Cancels the turn inherited from hips and leg, so the foot's own turn counts from the
      // ground.
      p.turn[static_cast<size_t>(foot)] =
          (leg.Inverse() * p.turn[static_cast<size_t>(foot)]).Normalized();
    }
  }
  for (int s = 0; s < 2; ++s) {
    if (p.hand[s].on) {
      Solve(rig, p, SideBone(kLeftShoulder, s), SideBone(kLeftUpperArm, s),
            SideBone(kLeftLowerArm, s), SideBone(kLeftHand, s), p.hand[s]);
    }
  }
  // Without this a second Resolve would level the feet again and spoil their turns.
  for (Reach& r : p.hand) r.on = false;
  for (Reach& r : p.foot) r.on = false;
  return p;
}

// Reads turns only, so targets not yet resolved have no effect.
Vec3 JointPosition(const Pose& pose, int bone) {
  const Rig& rig = *PerformerRig();
  std::vector<Mat4> model;
  ModelMatrices(rig, Locals(rig, pose), model);
  return model[static_cast<size_t>(bone)].GetTranslation();
}

engine::AnimationClip MakeClip(std::string name, float length, bool loop, int keys,
                               const std::function<Pose(float)>& shape) {
  const Rig& rig = *PerformerRig();
  keys = std::max(keys, 1);
  std::vector<Pose> poses;
  // There are keys + 1 samples, both ends included: four keys give phases 0, 0.25, 0.5, 0.75 and
  // 1. A looping shape should match at 0 and 1 or it jumps.
  for (int k = 0; k <= keys; ++k) poses.push_back(Resolve(shape(static_cast<float>(k) / keys)));
  engine::AnimationClip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.loop = loop;
  for (size_t b = 0; b < rig.bones.size(); ++b) {
    engine::BoneTrack track;
    track.bone = std::string(rig.bones[b].name);
    bool turns = false, moves = false;
    for (const Pose& p : poses) {
      const Quat q = p.turn[b];
      // q and -q are the same turn, hence fabs. A bone that stays within about half a degree
      // throughout gets no rotation keys.
      turns = turns || std::fabs(q.w) < 0.99999f;
      moves = moves || (b == kHips && p.hips.Length() > 1e-5f);
    }
    for (int k = 0; k <= keys && (turns || moves); ++k) {
      const float t = length * static_cast<float>(k) / keys;
      if (turns) track.rotations.push_back({t, poses[static_cast<size_t>(k)].turn[b].Normalized()});
      // Keys hold the full local position, bind offset included, not just the shift.
      if (moves)
        track.positions.push_back({t, rig.bones[b].offset + poses[static_cast<size_t>(k)].hips});
    }
    if (turns || moves) clip.bones.push_back(std::move(track));
  }
  std::sort(clip.bones.begin(), clip.bones.end(),
            [](const engine::BoneTrack& a, const engine::BoneTrack& b) { return a.bone < b.bone; });
  return clip;
}

// The offset counts in cycles, so 0.25 starts at the crest. Whole cycles end where they began.
float Wave(float phase, float cycles, float offset) {
  return std::sin(2 * engine::kPi * (cycles * phase + offset));
}

float Pulse(float phase, float cycles) {
  return 0.5f - 0.5f * std::cos(2 * engine::kPi * cycles * phase);
}

float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Expects a <= b <= c. The early return means equal marks never divide by zero. Bump(0.75, 0.2,
// 0.5, 1) is Ease(0.5) = 0.5.
float Bump(float t, float a, float b, float c) {
  if (t <= a || t >= c) return 0;
  return t < b ? Ease((t - a) / (b - a)) : Ease((c - t) / (c - b));
}

// Rises from a to b, holds 1 until c and falls to 0 at d.
float Plateau(float t, float a, float b, float c, float d) {
  if (t <= a || t >= d) return 0;
  if (t < b) return Ease((t - a) / (b - a));
  return t <= c ? 1.0f : Ease((d - t) / (d - c));
}

}  // namespace art::poses
