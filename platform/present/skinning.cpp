/*
 * Computes the bone matrices that deform a skinned mesh. A skeleton is either a SkinBinding walked
 * from scene objects or a RigDescription supplied as data, and both keep parents before children
 * so that one forward pass can build each matrix from its parent's. For a draw, the locals start
 * as the rest or bind pose, ApplyAnimator lays the current pose over them, and a palette function
 * turns them into matrices. BindSkin must have run for a scene rig, and Finish for a described
 * one, before bones can be found by name.
 */
#include "platform/present/skinning.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/bone_override.h"
#include "platform/present/camera_view.h"

namespace engine::present {
namespace {

// A root with children A and B, where A has a child C, is numbered root 0, A 1, C 2, B 3. A parent
// is added before its children, so no kept bone lacks its parent when the limit cuts the walk
// short. emplace ignores a repeated name, so poses reach only the first bone that has it.
void Walk(GameObject& bone, int parent, size_t maxBones, SkinBinding* b) {
  if (b->bones.size() >= maxBones) return;
  const int index = static_cast<int>(b->bones.size());
  b->bones.push_back(&bone);
  b->parents.push_back(parent);
  b->byName.emplace(bone.name, index);
  for (const auto& child : bone.children()) Walk(*child, index, maxBones, b);
}

Mat4 ToMatrix(const LocalPose& p) {
  return Mat4::TRS(p.position, p.rotation.Normalized(), p.scale);
}

// World matrices of the bones for the given locals.
void BoneWorlds(const SkinBinding& b, const std::vector<LocalPose>& locals,
                std::vector<Mat4>* out) {
  out->resize(b.size());
  // The root bone's ancestors aren't bones themselves, so their combined matrix is the starting
  // point; without it the rig would ignore where its holder stands.
  const GameObject* above = b.bones.empty() ? nullptr : b.bones[0]->parent();
  const Mat4 base = above ? WorldMatrix(*above) : Mat4::Identity();
  for (size_t i = 0; i < b.size(); ++i) {
    const int p = b.parents[i];
    (*out)[i] = (p < 0 ? base : (*out)[static_cast<size_t>(p)]) * ToMatrix(locals[i]);
  }
}

void Override(const BonePose& pose, LocalPose* local) {
  if (pose.hasPosition) local->position = pose.position;
  if (pose.hasRotation) local->rotation = pose.rotation;
  if (pose.hasScale) local->scale = pose.scale;
}

}  // namespace

SkinBinding BindSkin(const GameObject& rendererObject, GameObject& rootBone, size_t maxBones) {
  SkinBinding b;
  Walk(rootBone, -1, maxBones, &b);
  std::vector<LocalPose> rest;
  RestLocals(b, &rest);
  std::vector<Mat4> worlds;
  BoneWorlds(b, rest, &worlds);
  const Mat4 renderer = WorldMatrix(rendererObject);
  b.inverseBind.resize(b.size());
  // Takes a vertex from renderer space to world and then into the bone. While nothing has moved,
  // ComputePalette multiplies this back to the identity, so the mesh keeps its modelled shape.
  for (size_t i = 0; i < b.size(); ++i) b.inverseBind[i] = worlds[i].Inverse() * renderer;
  return b;
}

void RestLocals(const SkinBinding& b, std::vector<LocalPose>* out) {
  out->resize(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    const Transform& t = b.bones[i]->transform();
    (*out)[i] = {t.localPosition, t.localRotation, t.localScale};
  }
}

// On entry *out must hold the base pose, because bones the clips don't name are left as they are.
void ApplyAnimator(const Animator& animator, const std::unordered_map<std::string, int>& byName,
                   std::vector<BonePose>* to, std::vector<BonePose>* from,
                   std::vector<LocalPose>* out) {
  animator.EvaluatePose(*to);
  auto lay = [&](const std::vector<BonePose>& pose, std::vector<LocalPose>* locals) {
    for (const BonePose& p : pose) {
      auto it = byName.find(std::string(p.bone));
      if (it != byName.end() && static_cast<size_t>(it->second) < locals->size())
        Override(p, &(*locals)[static_cast<size_t>(it->second)]);
    }
  };
  const AnimatorCrossfade& fade = animator.crossfade();
  // The duration test also keeps the division for w below away from zero.
  if (!fade.fromClip || !(fade.duration > 0) || fade.elapsed >= fade.duration) {
    lay(*to, out);
    return;
  }
  // The old clip keeps running while it fades out (one placed by a parameter stays where it was).
  const AnimationClip& old = *fade.fromClip;
  // In a looping clip of length 2, a start of 1.5 plus 0.8 elapsed gives 2.3, which wraps to 0.3.
  // A clip that doesn't loop is held at its end by the min below.
  float t = fade.fromClipTime + (fade.fromHolds ? 0.0f : fade.elapsed);
  if (old.loop && old.length > 0) t = std::fmod(t, old.length);
  Sample(old, std::min(t, old.length), *from);
  const float w = std::clamp(fade.elapsed / fade.duration, 0.0f, 1.0f);
  // Each clip is laid over its own copy of the base, so a bone that only one of them animates
  // blends to or from its base pose.
  std::vector<LocalPose> a = *out, c = *out;
  lay(*from, &a);
  lay(*to, &c);
  for (size_t i = 0; i < out->size(); ++i) {
    (*out)[i].position = Lerp(a[i].position, c[i].position, w);
    (*out)[i].rotation = Slerp(a[i].rotation.Normalized(), c[i].rotation.Normalized(), w);
    (*out)[i].scale = Lerp(a[i].scale, c[i].scale, w);
  }
}

void AnimatedLocals(const SkinBinding& b, const Animator& animator, std::vector<BonePose>* to,
                    std::vector<BonePose>* from, std::vector<LocalPose>* out) {
  RestLocals(b, out);
  ApplyAnimator(animator, b.byName, to, from, out);
}

bool RigDescription::Finish(std::string* error) {
  const size_t n = names.size();
  if (parents.size() != n || bind.size() != n || inverseBind.size() != n) {
    if (error) *error = "rig arrays disagree in length";
    return false;
  }
  byName.clear();
  for (size_t i = 0; i < n; ++i) {
    // RigPalette reads the parent's finished matrix, so the parent's index must be lower; a bone
    // naming itself fails too. Any negative index counts as a root.
    if (parents[i] >= static_cast<int>(i)) {
      if (error) *error = "bone \"" + names[i] + "\" comes before its parent";
      return false;
    }
    byName.emplace(names[i], static_cast<int>(i));
  }
  return true;
}

void RigPalette(const RigDescription& rig, const std::vector<LocalPose>& locals,
                std::vector<Mat4>* palette) {
  const size_t n = std::min(rig.size(), locals.size());
  palette->resize(n);
  // The inverse binds wait for a second loop, since a child needs its parent's plain model matrix.
  for (size_t i = 0; i < n; ++i) {
    const int p = rig.parents[i];
    const Mat4 local = ToMatrix(locals[i]);
    (*palette)[i] = p < 0 ? local : (*palette)[static_cast<size_t>(p)] * local;
  }
  // Model matrices first (parents before children), then times the inverse binds.
  for (size_t i = 0; i < n; ++i) (*palette)[i] = (*palette)[i] * rig.inverseBind[i];
}

void ComputePalette(const SkinBinding& b, const Mat4& rendererWorld,
                    const std::vector<LocalPose>& locals, std::vector<Mat4>* palette) {
  std::vector<Mat4> worlds;
  BoneWorlds(b, locals, &worlds);
  // DrawMesh is given the renderer's world matrix as well, so it is taken out here and not applied
  // twice.
  const Mat4 toRenderer = rendererWorld.Inverse();
  palette->resize(b.size());
  for (size_t i = 0; i < b.size(); ++i) (*palette)[i] = toRenderer * worlds[i] * b.inverseBind[i];
}

namespace {
void OverridesBelow(const GameObject& object, const Animator& animator,
                    const std::unordered_map<std::string, int>& byName, std::vector<LocalPose>* locals) {
  for (const auto& c : object.components()) {
    const auto* held = c->As<const BoneOverride>();
    if (!held || !held->enabled()) continue;
    const auto it = byName.find(held->bone);
    if (it == byName.end() || static_cast<size_t>(it->second) >= locals->size()) continue;
    LocalPose& pose = (*locals)[static_cast<size_t>(it->second)];
    // Scale is not taken over, so the bone keeps the one it had from the clip or bind pose.
    pose.position = object.transform().localPosition;
    pose.rotation = object.transform().localRotation;
  }
  for (const auto& child : object.children()) {
    if (!child->activeSelf()) continue;
    const Animator* own = child->GetComponent<Animator>();
    if (own && own != &animator) continue;  // another figure
    OverridesBelow(*child, animator, byName, locals);
  }
}
}  // namespace

void ApplyBoneOverrides(const Animator& animator, const std::unordered_map<std::string, int>& byName,
                        std::vector<LocalPose>* locals) {
  if (const GameObject* figure = animator.gameObject()) OverridesBelow(*figure, animator, byName, locals);
}

const Animator* AnimatorAbove(const GameObject& object) {
  // The nearest animator wins, so a figure nested under another is posed by its own.
  for (const GameObject* o = &object; o; o = o->parent())
    if (const Animator* a = o->GetComponent<Animator>()) return a;
  return nullptr;
}

}  // namespace engine::present
