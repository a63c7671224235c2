// The push one explosion gives a body; PhysicsWorld::AddExplosionForce applies it.
#pragma once

#include "platform/core/math.h"

namespace engine {

// Momentum (impulse mode) or force (force mode) for a body whose centre of mass is at bodyCentre.
// Zero at or beyond the radius, and for a radius that is not positive.
Vec3 ExplosionPush(Vec3 bodyCentre, float strength, Vec3 centre, float radius,
                   float upwardsModifier);

}  // namespace engine
