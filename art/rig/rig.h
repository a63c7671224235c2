// A skeleton for skinned meshes and the sums that pose it: bone names and bind offsets, the
// inverse bind matrices, and the skin palette (one matrix per bone, in bone order) the renderer's
// DrawMesh takes for a local pose.
//
// Bind rotations are all identity, so a clip's rotation key is simply the bone's turn from the
// bind pose, and a channel a clip leaves out keeps the bind value.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/math.h"
#include "platform/render/mat4.h"

namespace art {

// Which family of pose clips fits a rig (the same clip name can mean a standing performer and a
// seated jury member).
enum class PoseSet { kPerformer, kJury };

struct RigBone {
  std::string_view name;
  int parent = -1;      // earlier in the list; -1 for the root
  engine::Vec3 offset;  // bind position relative to the parent (the root: in model space)
};

// The local transform of one bone; defaults are the bind values.
struct LocalPose {
  engine::Vec3 position;
  engine::Quat rotation;
  engine::Vec3 scale = engine::Vec3::One();
};

struct Rig {
  std::vector<RigBone> bones;               // index = the bone index the mesh's skinning refers to
  std::vector<engine::Vec3> bindPositions;  // model space
  std::vector<engine::Mat4> inverseBind;
  PoseSet poseSet = PoseSet::kPerformer;

  // Fills bindPositions and inverseBind from the bones.
  void Finish();
  // -1 when there is no such bone.
  int Find(std::string_view name) const;
  // Every bone at its bind values.
  std::vector<LocalPose> BindPose() const;
};

// Lays the animated channels of `pose` (from engine::Sample) over `locals`, matching bones by name.
void ApplyPose(const Rig& rig, std::span<const engine::BonePose> pose,
               std::vector<LocalPose>& locals);
// Model-space bone matrices for local poses (one per bone).
void ModelMatrices(const Rig& rig, std::span<const LocalPose> locals,
                   std::vector<engine::Mat4>& out);
// The skin palette: model matrix times inverse bind, per bone.
void SkinPalette(const Rig& rig, std::span<const LocalPose> locals, std::vector<engine::Mat4>& out);
// Shorthand: the palette of `clip` at `time` seconds (null clip: the bind pose).
void PosePalette(const Rig& rig, const engine::AnimationClip* clip, float time,
                 std::vector<engine::Mat4>& out);

}  // namespace art
