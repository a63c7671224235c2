// Position, rotation and scale of a stage object, local to its parent, with world-space views.
#pragma once

#include "platform/core/math.h"

namespace engine {

class GameObject;

// Where an object stands in the world, worked out in one walk up its parents: the world position
// of a point given in the object's own space, its world rotation and its world scale, each equal
// bit for bit to what TransformPoint, rotation() and lossyScale() give.
struct WorldPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec3 localPosition{0, 0, 0};
  Quat localRotation{};
  Vec3 localScale{1, 1, 1};

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localEulerAngles() const { return localRotation.ToEuler(); }
  void SetLocalEulerAngles(Vec3 deg) { localRotation = Quat::Euler(deg); }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().ToEuler(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  Vec3 lossyScale() const;

  // Turns about one of the object's own axes (self space).
  void Rotate(Vec3 axis, float degrees) { localRotation = (localRotation * Quat::AngleAxis(degrees, axis)).Normalized(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // TransformPoint(local), rotation() and lossyScale() at once, for callers that need more than one.
  WorldPose World(Vec3 local) const;

 private:
  GameObject* owner_;
};

}  // namespace engine
