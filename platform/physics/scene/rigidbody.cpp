/*
 * Passes forces and velocities on to the engine's stage physics, gated by the simulated_ flag.
 * Enabling sets the flag and leaving clears it before Sync runs, because Sync reads it to choose
 * what kind of body the object's collider gets. Without stage physics, or while the flag is off,
 * the operations do nothing and the reads return a default vector.
 */
#include "platform/physics/scene/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/physics/scene/scene_physics.h"

namespace engine {

// Null when the engine's physics is not a ScenePhysics, so callers test the result.
ScenePhysics* Rigidbody::Physics() const {
  return ScenePhysics::Of(gameObject()->engine());
}

void Rigidbody::AddForce(Vec3 force) {
  if (ScenePhysics* p = Physics(); p && simulated_) p->AddForce(*this, force);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius) {
  if (ScenePhysics* p = Physics(); p && simulated_)
    p->AddExplosionForce(*this, force, position, radius);
}

Vec3 Rigidbody::velocity() const {
  ScenePhysics* p = Physics();
  return p && simulated_ ? p->Velocity(*this) : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (ScenePhysics* p = Physics(); p && simulated_) p->SetVelocity(*this, v);
}

Vec3 Rigidbody::angularVelocity() const {
  ScenePhysics* p = Physics();
  return p && simulated_ ? p->AngularVelocity(*this) : Vec3{};
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (ScenePhysics* p = Physics(); p && simulated_) p->SetAngularVelocity(*this, w);
}

void Rigidbody::OnEnable() {
  simulated_ = true;
  // Descendants are synced too, since colliders below a live Rigidbody must give up their bodies.
  if (ScenePhysics* p = Physics()) p->Sync(*gameObject(), true);
}

void Rigidbody::OnDisable() {
  Leave();
}
void Rigidbody::OnDestroy() {
  Leave();
}

void Rigidbody::Leave() {
  // A disable followed by a destroy comes here twice; the second call stops at this line, so Sync
  // runs once.
  if (!simulated_) return;
  simulated_ = false;
  // The collider stays and becomes a static body again (unless it is going too).
  if (ScenePhysics* p = Physics()) p->Sync(*gameObject(), true);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Getter("velocity", [](const Rigidbody& r) { return r.velocity(); })
      .Getter("angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); })
      .Method("AddForce", &Rigidbody::AddForce)
      .Method("AddExplosionForce", &Rigidbody::AddExplosionForce)
      .Method("SetVelocity", &Rigidbody::SetVelocity)
      .Method("SetAngularVelocity", &Rigidbody::SetAngularVelocity);
}

}  // namespace engine
