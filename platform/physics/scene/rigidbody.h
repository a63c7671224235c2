// Puts its object under the physics simulation. The body's shape is the first collider on the same
// object; without one nothing is simulated. Added at run time (a glass thrown off the tray) it
// takes over that collider at once, starting from the object's current world pose, so a push given
// on the next line already acts on it.
//
// Field changes (mass, drag, useGravity, isKinematic) apply at the next physics step, or at once
// when one of the operations below is called. Units: metres, kilograms, seconds.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class ScenePhysics;

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;  // per second, see BodyDesc::linearDrag
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // moved by its transform (tweens, code), pushes others, never pushed

  // A force in newtons over the next physics step (its impulse is force x fixed step).
  void AddForce(Vec3 force);
  // The stage's explosion: a force of `force` x (1 - d / radius) over the next step, pointing from
  // `position` to the body's centre, d being the distance between them; nothing at or beyond the
  // radius. A body sitting on the position itself is pushed straight up. No upward modifier.
  void AddExplosionForce(float force, Vec3 position, float radius);

  // World velocity in metres per second (zero without a body). Setting it on a kinematic body does
  // nothing: its velocity is its transform's motion.
  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  // Radians per second.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);

  bool simulated() const { return simulated_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<Rigidbody>& t);

 private:
  friend class ScenePhysics;
  void Leave();
  ScenePhysics* Physics() const;
  bool simulated_ = false;
  bool warned_ = false;  // told the log once about unusable mass or drag
};

}  // namespace engine
