// The 3D physics world: rigid bodies on Bullet, stepped at a fixed rate, reporting contacts.
//
// How the game uses it:
//   PhysicsWorld world;                                  // gravity (0, -9.81, 0)
//   BodyId floor = world.CreateBody({.type = BodyType::kStatic, .shape = PlaneShape{},
//                                    .userData = floorKey});
//   BodyId glass = world.CreateBody({.shape = CylinderShape{0.05f, 0.2f}, .position = p,
//                                    .userData = glassKey});
//   world.AddExplosionForce(glass, 150, world.Position(glass), 20, 0, ForceMode::kImpulse);
//   every physics step:
//     world.Step(1.0f / 50);
//     for (const ContactEvent& e : world.Events()) { ... e.OtherUserData(glass) ... }
//
// Stepping: one Step is exactly one Bullet step of the given length (no sub-steps, no
// interpolation), so two worlds built and driven the same way end in bit-identical states. A step
// works out the bounds of awake dynamic bodies only: static and kinematic ones get theirs where
// they are posed, and a world without a dynamic body skips the solver.
//
// Contacts: a pair of bodies reports one begin when they first touch and one end when they part,
// however long they rest on each other. When either body is a trigger the pair reports enter/exit
// instead and neither is pushed. Events of a Step are ready when Step returns: first ends and
// exits, then begins and enters, each in a fixed order. A body removed or disabled after touching
// something produces an end/exit at the next Step; that event carries its last userData, its handle
// is dead.
//
// Which pairs meet: every pair with at least one dynamic body. A pair of bodies that cannot push
// each other (static and kinematic ones) meets only when one of the two is a trigger and at least
// one of them moves: a kinematic body, or a static body that has been posed (SetPose, SetPosition,
// SetRotation) since its creation. So a knife carried by a tween meets the figure on the spinning
// board, a trigger on a board the player turns meets a wall standing still, and two static bodies
// that never moved never meet. Such pairs report enter/exit only; nothing pushes anything.
//
// Sizes: Bullet works in metres and is happiest with bodies from about 5 cm to 50 m. Smaller
// props work too but rely on continuousCollision (on by default) to land cleanly when fast.
//
// Bad input (dead handles, non-finite numbers, impossible shapes) is logged under "physics" and
// ignored; getters on a dead handle return zeros.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace engine {

class PhysicsWorld {
 public:
  using ContactListener = std::function<void(const ContactEvent&)>;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---- World ----
  void SetGravity(Vec3 gravity);
  Vec3 Gravity() const;

  // Advances by fixedDt seconds (0 < fixedDt <= 1), then reports the contacts of that step.
  void Step(float fixedDt);
  // Events of the last Step; valid until the next Step.
  const std::vector<ContactEvent>& Events() const;
  // Optional: called once per event, in order, at the end of Step after the simulation has
  // finished, so it may create, remove, or change bodies. It must not call Step or destroy the
  // world.
  void SetContactListener(ContactListener listener);

  // ---- Bodies ----
  // Returns a null id (and logs why) when the settings are unusable.
  BodyId CreateBody(const BodyDesc& desc);
  void RemoveBody(BodyId id);
  bool Contains(BodyId id) const;
  std::size_t BodyCount() const;
  BodyType Type(BodyId id) const;

  // Pose. Setting it teleports: the body keeps its velocity and pushes nothing on the way. A static
  // body counts as moving from its first pose on (see "Which pairs meet").
  Vec3 Position(BodyId id) const;
  Quat Rotation(BodyId id) const;
  void SetPosition(BodyId id, Vec3 position);
  void SetRotation(BodyId id, Quat rotation);
  void SetPose(BodyId id, Vec3 position, Quat rotation);
  // Kinematic bodies only: where the body should be at the end of the next Step. The world derives
  // its velocity from the move, so it shoves dynamic bodies in its way. Without a call it stays.
  void MoveKinematic(BodyId id, Vec3 position, Quat rotation);

  // Velocity. Setters are for dynamic bodies; a kinematic body reports the speed of its last move.
  Vec3 LinearVelocity(BodyId id) const;
  Vec3 AngularVelocity(BodyId id) const;
  void SetLinearVelocity(BodyId id, Vec3 velocity);
  void SetAngularVelocity(BodyId id, Vec3 radiansPerSecond);

  // Pushes through the centre of mass. Only dynamic, enabled bodies respond; others ignore pushes.
  void AddForce(BodyId id, Vec3 force, ForceMode mode = ForceMode::kForce);
  void AddImpulse(BodyId id, Vec3 impulse) { AddForce(id, impulse, ForceMode::kImpulse); }
  // An explosion at `centre`: pushes the body from the centre toward its centre of mass with
  // strength * (1 - d / radius), d being the distance from the centre to the body's centre of mass;
  // nothing at or beyond the radius. upwardsModifier lowers the centre by that much for the
  // direction only (so the blast lifts things); 0 leaves it. A body sitting on the centre itself
  // (closer than 0.1 mm, after the lowering) is pushed straight up, world +Y: a glass popped from
  // its own position jumps off the tray. In kForce mode the push acts over the next Step.
  void AddExplosionForce(BodyId id, float strength, Vec3 centre, float radius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::kForce);

  // A trigger reports enter/exit and has no contact response. It can be switched any time; a pair
  // already touching then ends as one kind and begins as the other at the next Step. A dynamic
  // trigger still falls (a broken glass drops through the floor until it is made solid again).
  bool IsTrigger(BodyId id) const;
  void SetTrigger(BodyId id, bool trigger);
  // A disabled body leaves the simulation (no motion, contacts or ray hits) and keeps its settings.
  bool IsEnabled(BodyId id) const;
  void SetEnabled(BodyId id, bool enabled);
  uint64_t UserData(BodyId id) const;
  void SetUserData(BodyId id, uint64_t userData);

  // Material and mass, same meaning as in BodyDesc. Mass applies to dynamic bodies only.
  float Mass(BodyId id) const;
  void SetMass(BodyId id, float mass);
  void SetDrag(BodyId id, float linearDrag, float angularDrag);
  void SetFriction(BodyId id, float friction);
  void SetRestitution(BodyId id, float restitution);
  // A dynamic body that has stayed still for a while sleeps until something touches or pushes it.
  bool IsSleeping(BodyId id) const;

  // ---- Queries ----
  // The nearest body along the ray within maxDistance (infinity allowed). Triggers are skipped
  // unless hitTriggers; a ray starting inside a body does not hit that body.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    bool hitTriggers = false) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
