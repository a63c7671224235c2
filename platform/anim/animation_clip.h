// One animation clip of a controller: its length, its timed calls into game code, and (for rigged
// performers) the keyframes of each bone, which the renderer samples into a local pose.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// A game operation called by name on the animator's object when clip time passes `time`.
struct AnimationEvent {
  float time = 0;  // seconds from the clip start, 0..length
  std::string function;
};

struct Vec3Key {
  float time = 0;
  Vec3 value;
};

struct QuatKey {
  float time = 0;
  Quat value;
};

// The keys of one bone, split by channel (a key may set only some), each channel in time order.
struct BoneTrack {
  std::string bone;
  std::vector<Vec3Key> positions;
  std::vector<QuatKey> rotations;  // from Euler degrees in the file
  std::vector<Vec3Key> scales;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds, > 0
  bool loop = false;
  std::vector<AnimationEvent> events;  // in time order (equal times keep file order)
  std::vector<BoneTrack> bones;        // in bone name order
};

// The local pose of one bone at one instant. Channels the clip does not animate are flagged off
// (and hold the identity), so the renderer keeps the rig's bind values for them.
struct BonePose {
  std::string_view bone;  // names the clip's track; valid while the clip lives
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();
  bool hasPosition = false;
  bool hasRotation = false;
  bool hasScale = false;
};

// Samples every bone of `clip` at `time` (clamped to the first and last key): positions and scales
// interpolate linearly, rotations by spherical interpolation the short way round.
std::vector<BonePose> Sample(const AnimationClip& clip, float time);
// Same, reusing `out` (one entry per bone track, in track order) so a frame allocates nothing.
void Sample(const AnimationClip& clip, float time, std::vector<BonePose>& out);

Quat Slerp(Quat a, Quat b, float t);

}  // namespace engine
