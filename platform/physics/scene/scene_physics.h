// The physics world of the stage: keeps one body per simulated collider in step with the stage
// objects and turns the world's contacts into OnCollisionEnter / OnTriggerEnter calls.
//
//   InstallScenePhysics(engine);   // once per engine, before scenes load (the game does it)
//
// Every fixed step (the engine calls Step after FixedUpdate):
//   1. bodies catch up with the stage: static and kinematic ones move to their transforms, a
//   dynamic
//      one whose transform was set by game code jumps there; changed shapes, scales, trigger flags,
//      masses and drags are applied; bodies of destroyed objects go
//   2. the world advances by the fixed step
//   3. transforms of dynamic bodies take the simulated pose
//   4. each new contact calls OnCollisionEnter(other) (or OnTriggerEnter(other) when either side is
//      a trigger) on every enabled component of both objects, once per touching pair
//
// Bodies come and go with their components: enabling a collider or rigidbody (or activating its
// object) makes the body at once, disabling or destroying it (or deactivating the object, or the
// scene it belongs to unloading) removes it. Persistent objects keep theirs across scene loads.
//
// Limits: one body per collider; a Rigidbody drives the first collider of its own object (further
// colliders on that object, and colliders below it in the hierarchy, are not simulated and say so
// once in the log).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/physics_bridge.h"
#include "platform/physics/physics_world.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Rigidbody;

class ScenePhysics : public PhysicsBridge {
 public:
  ScenePhysics();
  ~ScenePhysics() override;

  // The engine's stage physics, or null when the engine runs without it.
  static ScenePhysics* Of(Engine& engine);

  void Step(float fixedDt) override;
  // Removes every body (the components keep their settings and come back when re-enabled).
  void Clear() override;

  PhysicsWorld& world() { return world_; }
  const PhysicsWorld& world() const { return world_; }

  // Works out again which colliders of `object` (and, with `descendants`, of its children) have
  // bodies and of which kind. Components call it when they come and go.
  void Sync(GameObject& object, bool descendants = false);
  // Takes in every live collider of the engine's objects (after installing on a running engine).
  void Adopt(Engine& engine);

  // Null when the collider or rigidbody has no body.
  BodyId BodyOf(const Collider& collider) const;
  BodyId BodyOf(const Rigidbody& rigidbody) const;
  std::size_t BodyCount() const { return world_.BodyCount(); }

  // The Rigidbody operations.
  void AddForce(const Rigidbody& rigidbody, Vec3 force);
  void AddExplosionForce(const Rigidbody& rigidbody, float force, Vec3 position, float radius);
  Vec3 Velocity(const Rigidbody& rigidbody) const;
  void SetVelocity(const Rigidbody& rigidbody, Vec3 velocity);
  Vec3 AngularVelocity(const Rigidbody& rigidbody) const;
  void SetAngularVelocity(const Rigidbody& rigidbody, Vec3 radiansPerSecond);
  // Applies a collider's trigger flag (and anything else that changed) now.
  void Refresh(const Collider& collider);

 private:
  struct Entry;

  Entry* Find(const Collider& collider);
  const Entry* Find(const Collider& collider) const;
  Entry* Find(const Rigidbody& rigidbody);
  const Entry* Find(const Rigidbody& rigidbody) const;
  Entry* FromUserData(uint64_t userData);
  void Want(Collider& collider, Rigidbody* rigidbody);
  void Remove(uint32_t index);
  // Brings one body in line with its components and transform; false when the entry went away.
  bool Reconcile(uint32_t index);
  void Rebuild(Entry& e, BodyType type, const Shape& shape, Vec3 position, Quat rotation);
  void WriteBack(Entry& e);
  void Deliver(const ContactEvent& event);

  PhysicsWorld world_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::unordered_map<const Collider*, uint32_t> byCollider_;
};

// Puts a ScenePhysics into the engine (taking in the colliders already there) and returns it.
ScenePhysics& InstallScenePhysics(Engine& engine);

// Registers Rigidbody, BoxCollider, SphereCollider and CapsuleCollider.
void RegisterPhysicsSceneTypes();

}  // namespace engine
