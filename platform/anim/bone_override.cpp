/*
 * Connects a stage object to the animator above it: figure() climbs the parent chain, starting at
 * the object itself, and Hold() uses what it finds to seed the local transform before enabling the
 * component.
 */
#include "platform/anim/bone_override.h"

#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace engine {

const Animator* BoneOverride::figure() const {
  for (const GameObject* o = gameObject(); o; o = o->parent())
    if (const auto* a = o->GetComponent<Animator>()) return a;
  return nullptr;
}

void BoneOverride::Hold() {
  if (const Animator* animator = figure()) {
    std::vector<BonePose> pose;
    animator->EvaluatePose(pose);
    for (const BonePose& p : pose) {
      // A bone the evaluated pose lacks, or keys only in part, leaves the rest of the transform
      // untouched.
      if (p.bone != bone) continue;
      if (p.hasPosition) transform().localPosition = p.position;
      if (p.hasRotation) transform().localRotation = p.rotation;
      break;
    }
  }
  SetEnabled(true);
}

void BoneOverride::Reflect(TypeBuilder<BoneOverride>& t) {
  t.Field("bone", &BoneOverride::bone)
      .Getter("held", [](const BoneOverride& b) { return b.enabled(); })
      .Method("Hold", &BoneOverride::Hold);
}

void RegisterBoneOverrideType() {
  TypeRegistry::Get().Add<BoneOverride>("BoneOverride");
}

}  // namespace engine
