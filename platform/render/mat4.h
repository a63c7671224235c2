// 4x4 matrices for the stage camera and object poses. Column-major like GL, so `m` uploads as is.
// Right-handed: the camera looks down -Z, clip depth is -1..1.
#pragma once

#include <array>

#include "platform/core/math.h"

namespace engine {

struct Mat4 {
  // m[col * 4 + row].
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  const float* data() const { return m.data(); }

  static Mat4 Identity() { return {}; }
  static Mat4 Translation(Vec3 t);
  static Mat4 Scaling(Vec3 s);
  static Mat4 Rotation(Quat q);
  // Translation * Rotation * Scale: the pose of a stage object.
  static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
  // The view matrix of a camera placed with this pose (the inverse of its rigid TRS).
  static Mat4 View(Vec3 position, Quat rotation);
  static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);
  static Mat4 Perspective(float fov_y_degrees, float aspect, float near_z, float far_z);
  static Mat4 Orthographic(float left, float right, float bottom, float top, float near_z,
                           float far_z);

  Mat4 operator*(const Mat4& o) const;
  bool operator==(const Mat4&) const = default;
  // General inverse; a singular matrix gives the identity and *ok = false.
  Mat4 Inverse(bool* ok = nullptr) const;
  Mat4 Transposed() const;

  Vec3 TransformPoint(Vec3 p) const;   // with perspective divide
  Vec3 TransformVector(Vec3 v) const;  // no translation
  Vec3 GetTranslation() const { return {m[12], m[13], m[14]}; }
  Vec3 Column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }
};

}  // namespace engine
