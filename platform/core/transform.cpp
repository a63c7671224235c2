#include "platform/core/transform.h"

#include "platform/core/game_object.h"

namespace engine {

namespace {

const Transform* Up(const Transform* t) {
  const GameObject* p = t->gameObject()->parent();
  return p ? &p->transform() : nullptr;
}

// Each world view composes a parent's with the object's own, the root's taken as it is: rotations
// and scales from the root down, points from the object up.
Quat RotationOf(const Transform* t) {
  const Transform* p = Up(t);
  return p ? (RotationOf(p) * t->localRotation).Normalized() : t->localRotation;
}

Vec3 ScaleOf(const Transform* t) {
  const Transform* p = Up(t);
  return p ? ScaleOf(p).Scale(t->localScale) : t->localScale;
}

// A point in `from`'s space, carried up through every level to the world (null: already there).
Vec3 PointOf(const Transform* from, Vec3 v) {
  for (const Transform* t = from; t; t = Up(t)) v = t->localRotation * v.Scale(t->localScale) + t->localPosition;
  return v;
}

// A world point carried down from the root into t's space (null: it stays as it is).
Vec3 InversePointOf(const Transform* t, Vec3 world) {
  if (!t) return world;
  const Vec3 v = t->localRotation.Inverse() * (InversePointOf(Up(t), world) - t->localPosition);
  auto safe = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  return {v.x * safe(t->localScale.x), v.y * safe(t->localScale.y), v.z * safe(t->localScale.z)};
}

// All three in one walk: the point goes up level by level, and the rotation and scale come back
// down composed as RotationOf and ScaleOf compose them.
void WorldOf(const Transform* t, WorldPose& pose) {
  pose.position = t->localRotation * pose.position.Scale(t->localScale) + t->localPosition;
  if (const Transform* p = Up(t)) {
    WorldOf(p, pose);
    pose.rotation = (pose.rotation * t->localRotation).Normalized();
    pose.scale = pose.scale.Scale(t->localScale);
  } else {
    pose.rotation = t->localRotation;
    pose.scale = t->localScale;
  }
}

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  return PointOf(Up(this), localPosition);
}

void Transform::SetPosition(Vec3 world) {
  localPosition = InversePointOf(Up(this), world);
}

Quat Transform::rotation() const {
  return RotationOf(this);
}

void Transform::SetRotation(Quat world) {
  const Transform* p = Up(this);
  localRotation = p ? (RotationOf(p).Inverse() * world).Normalized() : world;
}

Vec3 Transform::lossyScale() const {
  return ScaleOf(this);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return PointOf(this, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return InversePointOf(this, world);
}

WorldPose Transform::World(Vec3 local) const {
  WorldPose pose{local, {}, {}};
  WorldOf(this, pose);
  return pose;
}

}  // namespace engine
