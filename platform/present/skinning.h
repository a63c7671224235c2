// Posing a skinned mesh. Bone i of a rig is the i-th object met in a depth-first walk from the
// renderer's root bone (the root bone is bone 0, children in sibling order); the mesh's vertex
// bone indices count in that order, and its vertices are in the renderer object's space with the
// rig in its rest pose. The rest pose is the rig's transforms when the renderer first meets it.
// Each frame a bone takes the animator's pose where the current clip animates it (blended out of
// the previous clip during a crossfade) and its own transform elsewhere.
//
// A skinned mesh whose scene has no bone objects (no root bone) is posed on the rig it was
// modelled on, described by a RigDescription: its bind pose overridden by the animator's.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/render/mat4.h"

namespace engine::present {

struct LocalPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();
};

struct SkinBinding {
  std::vector<GameObject*> bones;
  std::vector<int> parents;                     // index into bones; -1 for the root bone
  std::vector<Mat4> inverseBind;                // renderer space -> bone space, in the rest pose
  std::unordered_map<std::string, int> byName;  // the first bone of each name

  size_t size() const { return bones.size(); }
};

// The skeleton a mesh was modelled on: bones in skinning order (parents first), their bind pose
// as locals, and the inverse bind matrices (model space -> bone space).
struct RigDescription {
  std::vector<std::string> names;
  std::vector<int> parents;  // earlier in the list; -1 for the root
  std::vector<LocalPose> bind;
  std::vector<Mat4> inverseBind;
  std::unordered_map<std::string, int> byName;  // filled by Finish()

  size_t size() const { return names.size(); }
  // False (and *error) when the arrays disagree or a parent comes after its child.
  bool Finish(std::string* error);
};

// Lays the animator's pose (crossfade included) over `locals`, matching bones by name.
void ApplyAnimator(const Animator& animator, const std::unordered_map<std::string, int>& byName,
                   std::vector<BonePose>* scratchTo, std::vector<BonePose>* scratchFrom,
                   std::vector<LocalPose>* locals);

// Bones held by enabled BoneOverride components at or below the animator's object (not below
// another animator) take those objects' local position and rotation.
void ApplyBoneOverrides(const Animator& animator, const std::unordered_map<std::string, int>& byName,
                        std::vector<LocalPose>* locals);

// Palette of a described rig for `locals` (one per bone): model matrix times inverse bind.
void RigPalette(const RigDescription& rig, const std::vector<LocalPose>& locals,
                std::vector<Mat4>* palette);

// Walks the rig below `rootBone` (at most `maxBones` bones; more are left out).
SkinBinding BindSkin(const GameObject& rendererObject, GameObject& rootBone, size_t maxBones);

// The bones' own transforms.
void RestLocals(const SkinBinding& binding, std::vector<LocalPose>* out);
// The bones' own transforms overridden by the animator's pose (crossfade included).
void AnimatedLocals(const SkinBinding& binding, const Animator& animator,
                    std::vector<BonePose>* scratchTo, std::vector<BonePose>* scratchFrom,
                    std::vector<LocalPose>* out);

// Matrices for DrawMesh: renderer space in the rest pose -> renderer space now.
void ComputePalette(const SkinBinding& binding, const Mat4& rendererWorld,
                    const std::vector<LocalPose>& locals, std::vector<Mat4>* palette);

// The animator that poses a renderer: on its object or the nearest ancestor that has one.
const Animator* AnimatorAbove(const GameObject& object);

}  // namespace engine::present
