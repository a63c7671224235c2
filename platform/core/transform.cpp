#include "platform/core/transform.h"

#include "platform/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? (p->rotation() * localRotation).Normalized() : localRotation;
}

void Transform::SetRotation(Quat world) {
  const Transform* p = parent();
  localRotation = p ? (p->rotation().Inverse() * world).Normalized() : world;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale().Scale(localScale) : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 v = localRotation * local.Scale(localScale) + localPosition;
  const Transform* p = parent();
  return p ? p->TransformPoint(v) : v;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* p = parent();
  Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  Vec3 v = localRotation.Inverse() * (inParent - localPosition);
  auto safe = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  return {v.x * safe(localScale.x), v.y * safe(localScale.y), v.z * safe(localScale.z)};
}

}  // namespace engine
