// Conversions between the engine's math types and Bullet's. Internal to the physics layer.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/core/math.h"

namespace engine {

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
  // Bullet's scalar is double in double-precision builds, and braces reject an implicit narrowing
  // to float, hence the casts.
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
// Normalised on the way in only; FromBt returns Bullet's values as they are.
inline btQuaternion ToBt(Quat q) {
  const Quat n = q.Normalized();
  return {n.x, n.y, n.z, n.w};
}
inline Quat FromBt(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
          static_cast<float>(q.w())};
}
// btTransform takes the rotation first, the reverse of this parameter order.
inline btTransform ToBt(Vec3 position, Quat rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace engine
