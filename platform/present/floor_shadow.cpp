/*
 * Boxes the mesh's placed corners along the world axes, then takes the shadow's centre and radius
 * from the box's floor extent and its paling from the lowest point.
 */
#include "platform/present/floor_shadow.h"

#include <algorithm>
#include <cmath>

namespace engine::present {
namespace {

// The shadow's full strength on the floor, and how much of the footprint it covers.
constexpr float kOnFloorAlpha = 0.32f;
constexpr float kFootprintShare = 0.45f;

}  // namespace

std::optional<FloorShadow> FloorShadowOf(const Mat4& world, Vec3 boundsMin, Vec3 boundsMax,
                                         float floorY) {
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose max over min for x, y and z: i = 5 is max x, min y, max z.
    const Vec3 corner{i & 1 ? boundsMax.x : boundsMin.x, i & 2 ? boundsMax.y : boundsMin.y,
                      i & 4 ? boundsMax.z : boundsMin.z};
    const Vec3 p = world.TransformPoint(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  const float width = std::max(hi.x - lo.x, hi.z - lo.z);
  const float height = lo.y - floorY;  // of the object's lowest point over the floor
  if (!(width > 1e-4f) || !std::isfinite(width) || !std::isfinite(height)) return std::nullopt;
  if (hi.y < floorY || height >= kShadowFadeHeight) return std::nullopt;
  // An object partly sunk in the floor has a negative height and clamps to full strength. At
  // height 2 and width 1, rise is 0.5, radius 0.5625 and alpha 0.16.
  const float rise = std::clamp(height / kShadowFadeHeight, 0.0f, 1.0f);
  FloorShadow s;
  s.centre = {(lo.x + hi.x) * 0.5f, floorY, (lo.z + hi.z) * 0.5f};
  s.radius = width * kFootprintShare * (1 + 0.5f * rise);
  s.alpha = kOnFloorAlpha * (1 - rise);
  return s;
}

}  // namespace engine::present
