// The keyframed poses of the performer and the jury, by the clip names the animator controllers
// play. The scene renderer poses a skinned mesh from the clip of its animator's current state:
//
//   const engine::AnimationClip* pose = art::FindPoseClip(clip->name, rig.poseSet);
//   const float t = art::PoseTime(*pose, animator.clipTime(), animator.CurrentClipLength());
//   art::PosePalette(rig, pose, t, palette);  // then DrawMesh(mesh, material, model, palette)
//
// A controller clip and its pose clip need not be the same length: PoseTime maps the controller's
// time onto the pose clip by share of the clip played.
//
// Performer clips ("walk", "Idle1".."Idle3", "perfectClap1".."3", "win1".."3", "lose", "guitar",
// "piano", "sing", "boxing1".."3", "throw", "dance1".."6", "fall", "hit", "pose1".."6",
// "balance", "clap", "bounceBall"; "Idle", "idle", "Move" name "Idle1", and "win" names "win1").
// Timing marks worth an animation event: boxing fists land at 45% of the clip; "throw" lets go
// of the knife at 60% (knife in hand from 10%); "bounceBall" meets the ball at 40%.
// "balance" is a lean scale rather than a motion: sample it at (Blend + 1) / 2 of its length for
// Blend -1 (leaning left) .. 1 (leaning right); the tray sits at (0, 1.22, 0.34) in model space.
// "piano" is seated: a stool top at 0.45, the keys at about 0.8 high and 0.36 in front (see the
// "piano" mesh).
//
// Jury clips, seated on a 0.45 high chair with the desk top (0.83 high) from 0.3 in front: "sit",
// "Idle1".."Idle3", "perfectClap1".."3", "clap1".."3". The seats of "jury_desk" are placed so.
#pragma once

#include <span>
#include <string_view>

#include "art/rig/rig.h"
#include "platform/anim/animation_clip.h"

namespace art {

// A performer clip by name; null for a name with no pose.
const engine::AnimationClip* FindPoseClip(std::string_view clipName);
// A clip of the given family (the jury's "Idle1" is seated); null for a name with no pose.
const engine::AnimationClip* FindPoseClip(std::string_view clipName, PoseSet set);
// Every clip name of a family (aliases left out), in a stable order.
std::span<const std::string_view> PoseClipNames(PoseSet set);

// Where to sample `pose` when the controller's clip of `controllerLength` seconds is at
// `controllerTime`: looping poses wrap, others hold their last frame.
float PoseTime(const engine::AnimationClip& pose, float controllerTime, float controllerLength);

}  // namespace art
