#include "platform/physics/explosion.h"

namespace engine {
namespace {

// Closer than this the body counts as sitting on the centre and has no "away" to go.
constexpr float kCoincident = 1e-4f;

}  // namespace

Vec3 ExplosionPush(Vec3 bodyCentre, float strength, Vec3 centre, float radius,
                   float upwardsModifier) {
  if (!(radius > 0)) return {};
  const float distance = (bodyCentre - centre).Length();
  if (distance >= radius) return {};
  // Lowering the centre tilts every push upward; the fall-off still uses the true distance.
  const Vec3 away = bodyCentre - (centre - Vec3{0, upwardsModifier, 0});
  const float length = away.Length();
  const Vec3 direction = length > kCoincident ? away / length : Vec3{0, 1, 0};
  return direction * (strength * (1.0f - distance / radius));
}

}  // namespace engine
