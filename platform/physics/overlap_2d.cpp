/*
 * Tests two flat shapes for shared area and works out their bounds. Overlap turns away shapes
 * without area, then picks a test by kind: centre distance for two circles, QuadCircle for a mix,
 * QuadQuad for two quads. The quad tests rely on convex corners given in order. Nothing is kept
 * between calls.
 */
#include "platform/physics/overlap_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Twice the signed area (the shoelace formula): zero for a flattened quad.
float DoubleArea(const Quad2D& q) {
  float sum = 0;
  for (size_t i = 0; i < 4; ++i) sum += Cross(q.corners[i], q.corners[(i + 1) % 4]);
  return sum;
}

struct Interval {
  float lo, hi;
};
// The axis need not be unit length: both quads are projected on the same one, so the scale cancels
// out.
Interval Project(const Quad2D& q, Vec2 axis) {
  Interval r{Dot(q.corners[0], axis), Dot(q.corners[0], axis)};
  for (size_t i = 1; i < 4; ++i) {
    const float d = Dot(q.corners[i], axis);
    r.lo = std::min(r.lo, d);
    r.hi = std::max(r.hi, d);
  }
  return r;
}

// Separating axes: the edge normals of both quads. Sharing area means overlapping on every one.
bool QuadQuad(const Quad2D& a, const Quad2D& b) {
  for (const Quad2D* q : {&a, &b}) {
    for (size_t i = 0; i < 4; ++i) {
      const Vec2 edge = q->corners[(i + 1) % 4] - q->corners[i];
      const Vec2 axis{-edge.y, edge.x};
      // Two equal neighbouring corners give a zero axis, where both intervals collapse to 0 and
      // would pass for a gap.
      if (axis.x == 0 && axis.y == 0) continue;
      const Interval pa = Project(a, axis), pb = Project(b, axis);
      if (pa.hi <= pb.lo || pb.hi <= pa.lo) return false;
    }
  }
  return true;
}

float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = Dot(ab, ab);
  // Clamping keeps the nearest point on the segment: for a (0,0), b (4,0), p (6,1), t is 24/16,
  // cut to 1, and the result is 5.
  const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  const Vec2 d = p - (a + ab * t);
  return Dot(d, d);
}

// The outline distance alone would miss a small circle deep inside a large quad.
bool QuadCircle(const Quad2D& q, const Circle2D& c) {
  // Inside: the centre is on the inner side of every edge (the winding decides which side).
  const float winding = DoubleArea(q) > 0 ? 1.0f : -1.0f;
  bool inside = true;
  float nearest = INFINITY;
  for (size_t i = 0; i < 4; ++i) {
    const Vec2 a = q.corners[i], b = q.corners[(i + 1) % 4];
    if (Cross(b - a, c.centre - a) * winding <= 0) inside = false;
    nearest = std::min(nearest, SegmentDistanceSquared(c.centre, a, b));
  }
  return inside || nearest < c.radius * c.radius;
}

// Without this check a zero-radius circle inside a quad would count as overlapping.
bool HasArea(const Shape2D& s) {
  if (const auto* c = std::get_if<Circle2D>(&s)) return c->radius > 0;
  return DoubleArea(std::get<Quad2D>(s)) != 0;
}

}  // namespace

Rect Bounds(const Shape2D& shape) {
  if (const auto* c = std::get_if<Circle2D>(&shape))
    return {c->centre.x - c->radius, c->centre.y - c->radius, 2 * c->radius, 2 * c->radius};
  const Quad2D& q = std::get<Quad2D>(shape);
  float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
  for (const Vec2& p : q.corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Shape2D& a, const Shape2D& b) {
  if (!HasArea(a) || !HasArea(b)) return false;
  const auto* ca = std::get_if<Circle2D>(&a);
  const auto* cb = std::get_if<Circle2D>(&b);
  if (ca && cb) {
    const Vec2 d = ca->centre - cb->centre;
    const float r = ca->radius + cb->radius;
    // Radii 1 and 2 with centres 3 apart give 9 < 9, so no overlap.
    return Dot(d, d) < r * r;
  }
  if (ca) return QuadCircle(std::get<Quad2D>(b), *ca);
  if (cb) return QuadCircle(std::get<Quad2D>(a), *cb);
  return QuadQuad(std::get<Quad2D>(a), std::get<Quad2D>(b));
}

}  // namespace engine
