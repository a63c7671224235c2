/*
 * Turns a clip and a time into one local pose per bone track. For each channel that has keys, the
 * keys around the time are found by binary search, which needs them in time order, and blended. A
 * channel without keys keeps the identity and its flag stays false.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Index of the last key at or before `time` and the blend towards the one after it.
template <class Key>
void Locate(const std::vector<Key>& keys, float time, size_t* index, float* blend) {
  // Finds the first key later than time; the one before it is wanted. With keys at 0, 1 and 3 and
  // time 2 it finds the key at 3, giving index 1 and blend (2 - 1) / 2 = 0.5. Of keys sharing one
  // time, the last wins.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const Key& k) { return t < k.time; });
  if (after == keys.begin()) {
    *index = 0;
    *blend = 0;
    return;
  }
  size_t i = static_cast<size_t>(after - keys.begin()) - 1;
  *index = i;
  if (i + 1 >= keys.size()) {
    *blend = 0;
    return;
  }
  float span = keys[i + 1].time - keys[i].time;
  *blend = span > 0 ? (time - keys[i].time) / span : 0;
}

// Needs at least one key: for an empty list Locate still answers index 0. Sample checks this
// before calling.
Vec3 SampleVec(const std::vector<Vec3Key>& keys, float time) {
  size_t i;
  float t;
  Locate(keys, time, &i, &t);
  // At the last key the blend is 0, so this test also keeps i + 1 inside the list.
  return t > 0 ? Lerp(keys[i].value, keys[i + 1].value, t) : keys[i].value;
}

Quat SampleQuat(const std::vector<QuatKey>& keys, float time) {
  size_t i;
  float t;
  Locate(keys, time, &i, &t);
  return t > 0 ? Slerp(keys[i].value, keys[i + 1].value, t) : keys[i].value;
}

}  // namespace

Quat Slerp(Quat a, Quat b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same turn: go the short way.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa, wb;
  if (dot > 0.9995f) {
    // Nearly the same rotation: a normalised blend is exact enough and avoids dividing by sin ~ 0.
    wa = 1 - t;
    wb = t;
  } else {
    float theta = std::acos(std::min(dot, 1.0f));
    float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

void Sample(const AnimationClip& clip, float time, std::vector<BonePose>& out) {
  out.resize(clip.bones.size());
  for (size_t b = 0; b < clip.bones.size(); ++b) {
    const BoneTrack& track = clip.bones[b];
    BonePose& pose = out[b];
    // Entries are reused between calls, so the flags and values of the previous sample have to be
    // wiped first.
    pose = BonePose{};
    pose.bone = track.bone;
    if (!track.positions.empty()) {
      pose.position = SampleVec(track.positions, time);
      pose.hasPosition = true;
    }
    if (!track.rotations.empty()) {
      pose.rotation = SampleQuat(track.rotations, time);
      pose.hasRotation = true;
    }
    if (!track.scales.empty()) {
      pose.scale = SampleVec(track.scales, time);
      pose.hasScale = true;
    }
  }
}

std::vector<BonePose> Sample(const AnimationClip& clip, float time) {
  std::vector<BonePose> out;
  Sample(clip, time, out);
  return out;
}

}  // namespace engine
