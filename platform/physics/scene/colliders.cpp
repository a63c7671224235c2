/*
 * Turns collider fields and an object's world scale into the shapes to simulate, and tells
 * ScenePhysics when a collider joins, leaves or changes kind. The simulated_ flag is updated
 * before Sync, so the collider already shows its new state during that call.
 */
#include "platform/physics/scene/colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/physics/scene/scene_physics.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
  isTrigger = trigger;
  // Outside the simulation the new value just waits in the field.
  if (!simulated_) return;
  if (ScenePhysics* physics = ScenePhysics::Of(gameObject()->engine())) physics->Refresh(*this);
}

void Collider::OnEnable() {
  simulated_ = true;
  if (ScenePhysics* physics = ScenePhysics::Of(gameObject()->engine()))
    physics->Sync(*gameObject());
}

void Collider::OnDisable() {
  Leave();
}
void Collider::OnDestroy() {
  Leave();
}

void Collider::Leave() {
  // OnDisable and OnDestroy both end here; whichever comes second finds the flag clear and does
  // not sync again.
  if (!simulated_) return;
  simulated_ = false;
  if (ScenePhysics* physics = ScenePhysics::Of(gameObject()->engine()))
    physics->Sync(*gameObject());
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
  t.Field("center", &Collider::center)
      .Field("isTrigger", &Collider::isTrigger)
      .Method("SetTrigger", &Collider::SetTrigger);
}

Shape BoxCollider::WorldShape(Vec3 scale) const {
  // Half extents, with the sign of a mirrored scale dropped: size 2 at scale -3 gives 3.
  return BoxShape{{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                   std::fabs(size.z * scale.z) * 0.5f}};
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>().Field("size", &BoxCollider::size);
}

Shape SphereCollider::WorldShape(Vec3 scale) const {
  const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return SphereShape{radius * s};
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>().Field("radius", &SphereCollider::radius);
}

Shape CapsuleCollider::WorldShape(Vec3 scale) const {
  // With radius 0.5, height 2 and scale (1, 0.25, 1), r and h are both 0.5, so the height returned
  // is 1.
  const float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
  const float h = height * std::fabs(scale.y);
  // A capsule shorter than its two caps is a sphere-ish capsule, as the editor draws it.
  return CapsuleShape{r, std::max(h, 2 * r)};
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height);
}

}  // namespace engine
