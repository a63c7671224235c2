// The physics of the stage: keeps one body per simulated collider in step with the stage objects,
// tests the interface colliders (colliders_2d.h) on screen, and turns what touches into contact
// calls on the components of both objects.
//
//   InstallScenePhysics(engine);   // once per engine, before scenes load (the game does it)
//
// Every fixed step (the engine calls Step right after every FixedUpdate of that step):
//   1. bodies catch up with the stage: static and kinematic ones move to their transforms (a
//      kinematic Rigidbody sweeps there, so it shoves dynamic bodies on the way; a collider without
//      one jumps), a dynamic one whose transform was set by game code jumps there; changed shapes,
//      scales, trigger flags, masses and drags are applied; bodies of destroyed objects go. The
//      world pose is worked out again only when the object's transform, a parent's or the
//      collider's centre has changed since (pose_chain.h): what stands still costs a comparison
//   2. the world advances by the fixed step
//   3. transforms of dynamic bodies take the simulated pose (not written again while the body
//      and the transforms above it stay exactly where they were)
//   4. the interface colliders are placed where their elements are drawn and tested pairwise
//   5. the calls of the step, in this order: every exit (of 3D pairs, then of interface pairs),
//      then every enter (the same way); within each, by pair, so runs repeat exactly
//
// Calls. A contact is one pair of colliders. It begins with OnCollisionEnter(other) on every enabled
// component of both objects, or OnTriggerEnter(other) when either collider is a trigger, and ends
// with OnCollisionExit / OnTriggerExit, once each: never two enters without an exit between them.
// A pair whose body is rebuilt (a collider resized or scaled, a Rigidbody added or removed) goes on
// without a word if it still touches after the step. Switching isTrigger ends the pair as one kind
// and begins it as the other. Colliders of the same object never meet each other.
//
// Which 3D pairs meet: any pair with a dynamic body; otherwise (static colliders, kinematic
// Rigidbodies) only when one of the two is a trigger and at least one of them moves: a kinematic
// Rigidbody, or a collider without one whose transform has changed since it got its body (a figure
// on a board the player spins). A knife carried by a tween thus meets the figure, the board, and
// the knives already stuck in it.
//
// Leaving mid-contact:
//   - a collider disabled or destroyed on its own, or its object (or a parent) deactivated: its
//     contacts end there and then; the exits come with the next step's calls, to each side that is
//     still active (the deactivated object hears nothing, the still active object of a disabled
//     collider does). Switched on again while it overlaps, it enters anew after that exit.
//   - an object destroyed (or a scene unloading): it sends nothing further and hears nothing
//     further. The other side gets no exit from it; a contact its handler is being told of still
//     reaches the other side, since the two did touch. Destroyed in FixedUpdate, it is gone from
//     that step on.
//   - a handler that deactivates the other object of the contact being told: the other object
//     does not hear the enter, and the exit follows at the next step.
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
#include "platform/physics/scene/contact_ledger.h"
#include "platform/physics/scene/interface_contacts.h"
#include "platform/physics/scene/slot_list.h"

namespace engine {

class Collider;
class Collider2D;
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
  // Removes every body and interface collider and forgets every contact without a call (the
  // components keep their settings and come back when re-enabled).
  void Clear() override;

  PhysicsWorld& world() { return world_; }
  const PhysicsWorld& world() const { return world_; }

  // Works out again which colliders of `object` (and, with `descendants`, of its children) have
  // bodies and of which kind. Components call it when they come and go.
  void Sync(GameObject& object, bool descendants = false);
  // Takes in every live collider of the engine's objects, 3D and interface (after installing on a
  // running engine).
  void Adopt(Engine& engine);
  // Interface colliders call these when they come and go.
  void Join(Collider2D& collider);
  void Leave(const Collider2D& collider);

  // Null when the collider or rigidbody has no body.
  BodyId BodyOf(const Collider& collider) const;
  BodyId BodyOf(const Rigidbody& rigidbody) const;
  std::size_t BodyCount() const { return world_.BodyCount(); }
  std::size_t InterfaceColliderCount() const { return interface_.Count(); }
  // Pairs of colliders touching now, 3D and interface.
  std::size_t ContactCount() const { return ledger_.PairCount(); }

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
  // With tell, the collider's contacts owe their exits (it left; its object lives on).
  void Remove(uint32_t index, bool tell);
  // Brings one body in line with its components and transform; false when the entry went away.
  bool Reconcile(uint32_t index);
  void Rebuild(Entry& e, BodyType type, const Shape& shape, Vec3 position, Quat rotation);
  void WriteBack(Entry& e);
  void Record(const ContactEvent& event);
  void Deliver(const ContactLedger::Call& call);

  PhysicsWorld world_;
  ContactLedger ledger_;
  InterfaceContacts interface_;
  SlotList<Entry> entries_;
  std::unordered_map<const Collider*, uint32_t> byCollider_;
};

// Puts a ScenePhysics into the engine (taking in the colliders already there) and returns it.
ScenePhysics& InstallScenePhysics(Engine& engine);

// Registers Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, BoxCollider2D and
// CircleCollider2D.
void RegisterPhysicsSceneTypes();

}  // namespace engine
