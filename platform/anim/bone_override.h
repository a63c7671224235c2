// Poses one bone of a figure from a stage object instead of the animator: while the component is
// enabled, the figure of the nearest animator at or above the object takes the object's local
// position and rotation as that bone's local pose (relative to its parent bone), over whatever the
// animator's clip says. Tweening the object then moves the bone.
//
//   {"name": "RightArm", "components": [{"type": "BoneOverride", "enabled": false,
//                                        "fields": {"bone": "RightUpperArm"}}]}
//
// Hold() starts it from the pose the animator shows now, so the bone moves on from where it was
// instead of jumping.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace engine {

class Animator;

class BoneOverride : public Component {
 public:
  std::string bone;

  // Copies the animator's current pose of the bone (where its clip keys it) into this object's
  // local transform, then enables the override.
  void Hold();
  // The animator whose figure this bone belongs to (null: none above).
  const Animator* figure() const;

  static void Reflect(TypeBuilder<BoneOverride>& t);
};

void RegisterBoneOverrideType();

}  // namespace engine
