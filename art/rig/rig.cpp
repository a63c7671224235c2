/*
 * Turns a bone list and sampled clip channels into the matrices that skin a mesh. Finish derives
 * the bind data from the bones; a clip's channels are then laid over local poses, chained from
 * parent to child into model matrices, and combined with the inverse binds. Both walks read the
 * parent's result from the array they are still filling, so a parent must come before its
 * children. Finish must run before SkinPalette, which indexes inverseBind for each bone.
 */
#include "art/rig/rig.h"

namespace art {

using engine::Mat4;
using engine::Vec3;

void Rig::Finish() {
  bindPositions.assign(bones.size(), Vec3{});
  inverseBind.assign(bones.size(), Mat4::Identity());
  for (size_t i = 0; i < bones.size(); ++i) {
    const int p = bones[i].parent;
    bindPositions[i] = (p >= 0 ? bindPositions[static_cast<size_t>(p)] : Vec3{}) + bones[i].offset;
    inverseBind[i] = Mat4::Translation(-bindPositions[i]);
  }
}

int Rig::Find(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<LocalPose> Rig::BindPose() const {
  std::vector<LocalPose> out(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) out[i].position = bones[i].offset;
  return out;
}

void ApplyPose(const Rig& rig, std::span<const engine::BonePose> pose,
               std::vector<LocalPose>& locals) {
  // Only a size mismatch resets to the bind pose. Otherwise channels missing from the pose keep
  // what locals already held, which is why PosePalette starts from a new bind pose.
  if (locals.size() != rig.bones.size()) locals = rig.BindPose();
  for (const engine::BonePose& b : pose) {
    const int i = rig.Find(b.bone);
    if (i < 0) continue;
    LocalPose& l = locals[static_cast<size_t>(i)];
    if (b.hasPosition) l.position = b.position;
    if (b.hasRotation) l.rotation = b.rotation;
    if (b.hasScale) l.scale = b.scale;
  }
}

void ModelMatrices(const Rig& rig, std::span<const LocalPose> locals, std::vector<Mat4>& out) {
  out.resize(rig.bones.size());
  for (size_t i = 0; i < rig.bones.size(); ++i) {
    const LocalPose l =
        i < locals.size() ? locals[i] : LocalPose{rig.bones[i].offset, {}, Vec3::One()};
    const Mat4 local = Mat4::TRS(l.position, l.rotation, l.scale);
    const int p = rig.bones[i].parent;
    out[i] = p >= 0 ? out[static_cast<size_t>(p)] * local : local;
  }
}

void SkinPalette(const Rig& rig, std::span<const LocalPose> locals, std::vector<Mat4>& out) {
  ModelMatrices(rig, locals, out);
  // The inverse bind acts first, taking a vertex into the bone's own space.
  for (size_t i = 0; i < out.size(); ++i) out[i] = out[i] * rig.inverseBind[i];
}

void PosePalette(const Rig& rig, const engine::AnimationClip* clip, float time,
                 std::vector<Mat4>& out) {
  std::vector<LocalPose> locals = rig.BindPose();
  if (clip) {
    const std::vector<engine::BonePose> pose = engine::Sample(*clip, time);
    ApplyPose(rig, pose, locals);
  }
  SkinPalette(rig, locals, out);
}

}  // namespace art
