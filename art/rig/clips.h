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
// Names compare without case, spaces or underscores ("perfect_clap1" is "perfectClap1").
//
// Performer clips: "walk", "Idle1".."Idle3", "perfectClap1".."3", "win1".."3", "lose", "guitar",
// "piano", "sing", "boxing1".."3", "throw", "dance1".."6", "fall", "hit", "pose1".."6",
// "balance", "balance_lean", "clap", "bounceBall"; "Idle", "Move" and "entry" play "Idle1", "win"
// plays "win1".
// Timing marks worth an animation event: boxing fists land at 45% of the clip; "throw" lets go
// of the knife at 60% (knife in hand from 10%); "bounceBall" meets the ball at 40%.
// "balance" holds the tray out in front, swaying a little; the tray sits at (0, 1.22, 0.34) in
// model space. "balance_lean" is the same stance as a lean scale rather than a motion: a renderer
// that reads the animator's float "Blend" samples it at LeanTime(clip, Blend) instead.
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
#include "platform/anim/animator_controller.h"

namespace art {

// A performer clip by name; null for a name with no pose.
const engine::AnimationClip* FindPoseClip(std::string_view clipName);
// A clip of the given family (the jury's "Idle1" is seated); null for a name with no pose.
const engine::AnimationClip* FindPoseClip(std::string_view clipName, PoseSet set);

// Adds a clip of a mini-game's own to a family (built with art::poses::MakeClip), found by
// FindPoseClip like the shared ones; a clip of the same name replaces the earlier one. Add clips
// when the game's assets are registered, before animators are filled (main thread).
void AddPoseClip(PoseSet set, engine::AnimationClip clip);
// Every clip name of a family (aliases left out), in a stable order.
std::span<const std::string_view> PoseClipNames(PoseSet set);

// Gives every clip of `controller` that has no bone keys of its own the keys of the pose clip of
// the same name, stretched to the controller clip's length, so an animator poses its figure with
// no further help. Clips with keys, and names without a pose, are left as they are. Returns how
// many clips were filled.
int FillPoseTracks(engine::AnimatorController& controller, PoseSet set);

// Where to sample a lean clip for a blend of -1 (hard to the figure's left) .. 1 (hard right);
// out of range clamps, nonsense gives upright.
float LeanTime(const engine::AnimationClip& lean, float blend);

// Where to sample `pose` when the controller's clip of `controllerLength` seconds is at
// `controllerTime`: looping poses wrap, others hold their last frame.
float PoseTime(const engine::AnimationClip& pose, float controllerTime, float controllerLength);

}  // namespace art
