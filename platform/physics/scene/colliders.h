// Collision shapes on stage objects. A collider alone is a static body that follows its object's
// transform (a floor, a tray the game turns by hand, a spinning board). With a Rigidbody on the
// same object it is that body's shape: dynamic (the transform follows the simulation) or kinematic
// (the simulation follows the transform).
//
// The object's world scale scales the shape: a box by axis, a sphere by its largest axis, a capsule
// by its largest horizontal axis (radius) and by y (height). `center` is in the object's own space.
//
// A trigger only reports overlaps (OnTriggerEnter, OnTriggerExit) and is passed through. isTrigger may be flipped
// at any time: SetTrigger applies at once, a plain write to the field at the next physics step.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace engine {

class ScenePhysics;

class Collider : public Component {
 public:
  Vec3 center{0, 0, 0};
  bool isTrigger = false;

  void SetTrigger(bool trigger);

  // The shape as simulated for an object of world scale `scale`.
  virtual Shape WorldShape(Vec3 scale) const = 0;

  // Between OnEnable and OnDisable: the collider takes part in the simulation.
  bool simulated() const { return simulated_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<Collider>& t);

 private:
  friend class ScenePhysics;
  void Leave();
  bool simulated_ = false;
  bool warned_ = false;  // told the log once why this collider has no body
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

  Shape WorldShape(Vec3 scale) const override;
  static void Reflect(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  Shape WorldShape(Vec3 scale) const override;
  static void Reflect(TypeBuilder<SphereCollider>& t);
};

// Upright (long axis along the object's y); height is tip to tip and never less than 2 * radius.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

  Shape WorldShape(Vec3 scale) const override;
  static void Reflect(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace engine
