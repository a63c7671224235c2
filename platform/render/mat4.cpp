/*
 * Builds and combines 4x4 transforms for column vectors, so in a product the right-hand matrix
 * acts first. The builders start from the identity that a default Mat4 holds and overwrite only
 * the cells they need, with the translation in m[12] to m[14]. TRS and View both build on
 * Rotation, while LookAt derives its axes from two points. TransformPoint and TransformVector
 * apply the result, with and without the translation column.
 */
#include "platform/render/mat4.h"

#include <cmath>

namespace engine {

Mat4 Mat4::Translation(Vec3 t) {
  Mat4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Mat4::Scaling(Vec3 s) {
  Mat4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

Mat4 Mat4::Rotation(Quat q) {
  // The formulas below hold for a unit quaternion only; another length would mix scale into the
  // rotation.
  q = q.Normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  // A quarter turn about z has z = w = 0.7071, so zz = wz = 0.5: cell (0, 0) becomes 0, (1, 0)
  // becomes 1 and (0, 1) becomes -1, which turns +x into +y.
  r.at(0, 0) = 1 - 2 * (yy + zz);
  r.at(0, 1) = 2 * (xy - wz);
  r.at(0, 2) = 2 * (xz + wy);
  r.at(1, 0) = 2 * (xy + wz);
  r.at(1, 1) = 1 - 2 * (xx + zz);
  r.at(1, 2) = 2 * (yz - wx);
  r.at(2, 0) = 2 * (xz - wy);
  r.at(2, 1) = 2 * (yz + wx);
  r.at(2, 2) = 1 - 2 * (xx + yy);
  return r;
}

Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 r = Rotation(rotation);
  // Multiplying column by column equals Rotation * Scaling, so the scale acts along the object's
  // own axes before it is turned. This saves two full matrix products.
  for (int row = 0; row < 3; ++row) {
    r.at(row, 0) *= scale.x;
    r.at(row, 1) *= scale.y;
    r.at(row, 2) *= scale.z;
  }
  r.m[12] = position.x;
  r.m[13] = position.y;
  r.m[14] = position.z;
  return r;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
  // Inverse of a rigid pose: transpose the rotation, rotate the negated position.
  Mat4 r = Rotation(rotation).Transposed();
  // r holds only the transposed rotation at this point. An unrotated camera at (0, 0, 5) gets t =
  // (0, 0, -5), which puts the world origin 5 units in front of it, down -Z.
  const Vec3 t = r.TransformVector(-position);
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
  Vec3 f = (target - eye).Normalized();
  Vec3 s = f.Cross(up).Normalized();
  // The cross product shrinks to nothing when f and up are parallel. The 0.9 test below picks the
  // x axis when f is mostly vertical, so the substitute is not parallel to f as well.
  if (s.Length() < 1e-6f) {
    // Looking straight along `up`: any perpendicular side vector will do.
    s = f.Cross(std::fabs(f.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}).Normalized();
  }
  // s and f are perpendicular unit vectors, so u has unit length without normalising. It replaces
  // the given up, which need not be perpendicular to the view direction.
  const Vec3 u = s.Cross(f);
  Mat4 r;
  r.at(0, 0) = s.x;
  r.at(0, 1) = s.y;
  r.at(0, 2) = s.z;
  r.at(1, 0) = u.x;
  r.at(1, 1) = u.y;
  r.at(1, 2) = u.z;
  // The third row is -f because the camera looks down -Z, and this is also why the last
  // translation term has the opposite sign to the other two.
  r.at(2, 0) = -f.x;
  r.at(2, 1) = -f.y;
  r.at(2, 2) = -f.z;
  // These dot products move the eye to the origin of view space.
  r.at(0, 3) = -s.Dot(eye);
  r.at(1, 3) = -u.Dot(eye);
  r.at(2, 3) = f.Dot(eye);
  return r;
}

Mat4 Mat4::Perspective(float fov_y_degrees, float aspect, float near_z, float far_z) {
  // The scale is the cotangent of half the vertical angle: 90 degrees gives 1 / tan(45) = 1. The
  // aspect must not be 0 and near_z must differ from far_z.
  const float f = 1.0f / std::tan(fov_y_degrees * kDegToRad * 0.5f);
  Mat4 r;
  // Clears the default identity, whose 1 in cell (3, 3) would otherwise be added to w.
  r.m.fill(0);
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  // With near 1 and far 3 the two depth terms are -2 and -3. A point at z = -1 gives (2 - 3) / 1 =
  // -1, and one at z = -3 gives (6 - 3) / 3 = 1.
  r.at(2, 2) = (far_z + near_z) / (near_z - far_z);
  r.at(2, 3) = 2 * far_z * near_z / (near_z - far_z);
  // Sets w to -z, the distance in front of the camera, which the perspective divide then uses.
  r.at(3, 2) = -1;
  return r;
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float near_z,
                        float far_z) {
  Mat4 r;
  // Each axis maps its range to -1..1: left 0 and right 1080 give x * 2 / 1080 - 1. Passing bottom
  // larger than top flips y, as a y-down canvas needs.
  r.at(0, 0) = 2 / (right - left);
  r.at(1, 1) = 2 / (top - bottom);
  r.at(2, 2) = -2 / (far_z - near_z);
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  r.at(2, 3) = -(far_z + near_z) / (far_z - near_z);
  return r;
}

// The result goes into a separate matrix, so multiplying a matrix by itself reads unchanged cells.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  }
  return r;
}

Mat4 Mat4::Transposed() const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r.at(row, c) = at(c, row);
  return r;
}

Mat4 Mat4::Inverse(bool* ok) const {
  // Cofactor expansion, as in the classic GLU routine.
  const auto& a = m;
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The first row of the cofactors times the first column of the matrix gives the determinant, so
  // no further minors are needed.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute, not relative to the cell sizes: a uniform scale of 0.00001 has
  // determinant 1e-15 and counts as singular. The isfinite test catches NaN, which the comparison
  // would let through.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) {
    if (ok) *ok = false;
    return Identity();
  }
  if (ok) *ok = true;
  Mat4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
  const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Affine matrices keep w at 1 and skip the divide. When w is almost 0 the point has no finite
  // image, and the undivided coordinates are returned.
  if (std::fabs(w) > 1e-12f && w != 1.0f) return {x / w, y / w, z / w};
  return {x, y, z};
}

Vec3 Mat4::TransformVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

}  // namespace engine
