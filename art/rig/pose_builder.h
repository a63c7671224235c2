// Writing pose clips in code: a Pose is a turn per bone plus a hips offset, optionally with hands
// and feet sent to points in model space (a two-bone reach solves the elbow or knee). A clip is
// a function of phase 0..1 sampled into keys.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "art/rig/performer_rig.h"
#include "platform/anim/animation_clip.h"

namespace art::poses {

using engine::Quat;
using engine::Vec3;

inline constexpr int kLeft = 0, kRight = 1;

struct Reach {
  bool on = false;
  Vec3 target;  // wrist or ankle, model space
  Vec3 pole;    // which way the elbow or knee points
};

struct Pose {
  std::array<Quat, kPerformerBoneCount> turn{};
  Vec3 hips;  // offset from the bind position
  Reach hand[2], foot[2];

  // Sets (Turn) or adds to (Add) a bone's turn, Euler degrees.
  Pose& Turn(int bone, Vec3 euler) {
    turn[static_cast<size_t>(bone)] = Quat::Euler(euler);
    return *this;
  }
  Pose& Add(int bone, Vec3 euler) {
    turn[static_cast<size_t>(bone)] = turn[static_cast<size_t>(bone)] * Quat::Euler(euler);
    return *this;
  }
  // The same on the left (side 0) or mirrored onto the right (side 1) limb.
  Pose& Limb(int left_bone, int side, Vec3 euler);
  Pose& Hand(int side, Vec3 target, Vec3 pole);
  Pose& Foot(int side, Vec3 target, Vec3 pole = {0, 0, 1});
};

// The right-side bone of a left one (identity for the trunk and head).
int SideBone(int left_bone, int side);
// Mirror a left-side point or turn onto the right.
inline Vec3 SidePoint(Vec3 p, int side) {
  return side == kRight ? Vec3{-p.x, p.y, p.z} : p;
}
inline Vec3 SideEuler(Vec3 e, int side) {
  return side == kRight ? Vec3{e.x, -e.y, -e.z} : e;
}

// Solves the reaches into arm and leg turns. A foot sent to a point is kept flat on the floor
// (its own turn, if any, is then relative to the floor).
Pose Resolve(const Pose& pose);
// Model-space wrist, ankle or head position of a resolved pose (for checks and props).
Vec3 JointPosition(const Pose& pose, int bone);

// Samples `shape(phase)` at keys + 1 even steps into a clip. Looping clips should have
// shape(0) == shape(1).
engine::AnimationClip MakeClip(std::string name, float length, bool loop, int keys,
                               const std::function<Pose(float)>& shape);

// Handy curves of the phase.
float Wave(float phase, float cycles = 1, float offset = 0);  // sin(2 pi (cycles * phase + offset))
float Pulse(float phase, float cycles = 1);                   // 0..1..0 per cycle, smooth
float Ease(float t);                                          // smoothstep 0..1
// A bump that rises from 0 at a, peaks 1 at b, back to 0 at c.
float Bump(float t, float a, float b, float c);
// Rises from 0 at a to 1 at b, holds 1 until c, back to 0 at d.
float Plateau(float t, float a, float b, float c, float d);

}  // namespace art::poses
