/*
 * Turns object poses and camera settings into the matrices a picture is drawn with. A point goes
 * through WorldMatrix, then CameraView, then CameraProjection. Nothing is cached, so each call
 * reads the transforms as they stand.
 */
#include "platform/present/camera_view.h"

#include <algorithm>
#include <cmath>

namespace engine::present {

Mat4 LocalMatrix(const Transform& t) {
  return Mat4::TRS(t.localPosition, t.localRotation.Normalized(), t.localScale);
}

Mat4 WorldMatrix(const GameObject& object) {
  Mat4 m = LocalMatrix(object.transform());
  // Each parent multiplies from the left, so the object's own pose applies first and the root's
  // last.
  for (const GameObject* p = object.parent(); p; p = p->parent())
    m = LocalMatrix(p->transform()) * m;
  return m;
}

Mat4 CameraView(Vec3 position, Quat rotation) {
  return Mat4::Scaling({1, 1, -1}) * Mat4::View(position, rotation.Normalized());
}

Mat4 CameraView(const Camera& camera) {
  const Transform& t = camera.gameObject()->transform();
  return CameraView(t.position(), t.rotation());
}

Mat4 CameraProjection(const Camera& camera, float aspect) {
  // Scene values are not checked when authored: keep the matrix finite whatever they say.
  const float fov =
      std::isfinite(camera.fieldOfView) ? std::clamp(camera.fieldOfView, 1.0f, 179.0f) : 60.0f;
  const float near_z =
      camera.nearClip > 1e-4f && std::isfinite(camera.nearClip) ? camera.nearClip : 1e-4f;
  // Depends on the settled near_z: near 0.3 with far 0.2 gives far 300, so the depth range stays
  // positive.
  const float far_z = camera.farClip > near_z * 1.001f && std::isfinite(camera.farClip)
                          ? camera.farClip
                          : near_z * 1000.0f;
  return Mat4::Perspective(fov, aspect > 0 ? aspect : 1.0f, near_z, far_z);
}

Vec3 CameraForward(const Camera& camera) {
  return camera.gameObject()->transform().rotation() * Vec3{0, 0, 1};
}

}  // namespace engine::present
