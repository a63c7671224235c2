#include "platform/physics/shape_builder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"

namespace engine {
namespace {

// Bullet rounds box and cylinder corners by the margin; small props (a glass is a few centimetres)
// need a margin well below their size or they collide as blobs.
constexpr float kDefaultMargin = 0.04f;
constexpr float kMarginShare = 0.2f;
constexpr int kCylinderSides = 16;

bool Positive(float v) {
  return std::isfinite(v) && v > 0;
}
bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float MarginFor(float thinnestHalf) {
  return std::min(kDefaultMargin, kMarginShare * thinnestHalf);
}

struct Checker {
  std::string operator()(const BoxShape& s) const {
    const Vec3 h = s.halfExtents;
    if (!Positive(h.x) || !Positive(h.y) || !Positive(h.z)) return "box half extents must be > 0";
    return {};
  }
  std::string operator()(const SphereShape& s) const {
    return Positive(s.radius) ? std::string() : "sphere radius must be > 0";
  }
  std::string operator()(const CapsuleShape& s) const {
    if (!Positive(s.radius)) return "capsule radius must be > 0";
    if (!std::isfinite(s.height) || s.height < 2 * s.radius) {
      return "capsule height (tip to tip) must be at least twice its radius";
    }
    return {};
  }
  std::string operator()(const CylinderShape& s) const {
    if (!Positive(s.radius) || !Positive(s.height)) return "cylinder radius and height must be > 0";
    return {};
  }
  std::string operator()(const PlaneShape& s) const {
    if (!Finite(s.normal) || s.normal.Length() < 1e-6f || !std::isfinite(s.offset)) {
      return "plane needs a non-zero normal and a finite offset";
    }
    return {};
  }
};

struct Builder {
  std::unique_ptr<btCollisionShape> operator()(const BoxShape& s) const {
    auto shape = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
    shape->setMargin(MarginFor(std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z})));
    return shape;
  }
  std::unique_ptr<btCollisionShape> operator()(const SphereShape& s) const {
    return std::make_unique<btSphereShape>(s.radius);
  }
  std::unique_ptr<btCollisionShape> operator()(const CapsuleShape& s) const {
    return std::make_unique<btCapsuleShape>(s.radius, s.height - 2 * s.radius);
  }
  // A many-sided prism rather than Bullet's round cylinder: the round one touches a floor at a
  // single rim point per step, so a glass landing flat tips over; the prism lands on its whole
  // base.
  std::unique_ptr<btCollisionShape> operator()(const CylinderShape& s) const {
    const float halfHeight = s.height * 0.5f;
    const float margin = MarginFor(std::min(s.radius, halfHeight));
    // Bullet grows a hull by its margin; pull the corners in so the outside keeps the asked size.
    const float r = s.radius - margin;
    const float h = halfHeight - margin;
    auto shape = std::make_unique<btConvexHullShape>();
    for (int i = 0; i < kCylinderSides; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / kCylinderSides;
      shape->addPoint(btVector3(r * std::cos(a), -h, r * std::sin(a)), false);
      shape->addPoint(btVector3(r * std::cos(a), h, r * std::sin(a)), false);
    }
    shape->recalcLocalAabb();
    shape->setMargin(margin);
    return shape;
  }
  std::unique_ptr<btCollisionShape> operator()(const PlaneShape& s) const {
    return std::make_unique<btStaticPlaneShape>(ToBt(s.normal.Normalized()), s.offset);
  }
};

struct HalfThickness {
  float operator()(const BoxShape& s) const {
    return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
  }
  float operator()(const SphereShape& s) const { return s.radius; }
  float operator()(const CapsuleShape& s) const { return s.radius; }
  float operator()(const CylinderShape& s) const { return std::min(s.radius, s.height * 0.5f); }
  float operator()(const PlaneShape&) const { return 0; }
};

}  // namespace

std::string CheckShape(const Shape& shape) {
  return std::visit(Checker{}, shape);
}

std::unique_ptr<btCollisionShape> BuildShape(const Shape& shape) {
  return std::visit(Builder{}, shape);
}

float ShapeHalfThickness(const Shape& shape) {
  return std::visit(HalfThickness{}, shape);
}

}  // namespace engine
