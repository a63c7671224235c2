// Plain data of the 3D physics layer: body handles, shapes, body settings, and what a step reports.
// Units: metres, kilograms, seconds; angular velocities in radians per second.
#pragma once

#include <compare>
#include <cstdint>
#include <variant>

#include "platform/core/math.h"

namespace engine {

// Names a body of one PhysicsWorld. A removed body's handle stays dead even when its slot is
// reused, so a stale handle kept by a destroyed stage object is reported instead of moving a
// stranger.
struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live body

  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const BodyId&) const = default;
  constexpr auto operator<=>(const BodyId&) const = default;
};

enum class BodyType : uint8_t {
  kStatic,     // floors and walls; never moves by itself, may be teleported
  kKinematic,  // moved by the caller each step (MoveKinematic); pushes dynamic bodies, never pushed
  kDynamic,    // simulated: gravity, forces, contacts
};

// Shapes sit centred on the body's position; the long axis of capsules and cylinders is local Y.
struct BoxShape {
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};
};
struct SphereShape {
  float radius = 0.5f;
};
struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;  // tip to tip, at least 2 * radius
};
// Simulated as a 16-sided prism: a round one touches a floor at one rim point and tips over.
struct CylinderShape {
  float radius = 0.5f;
  float height = 2.0f;
};
// Infinite floor for static bodies only: solid is the whole half-space behind the plane
// dot(normal, p) = offset (taken in the body's frame; the default is a floor at the body's height).
// Being a half-space, a trigger that falls through it stays inside and never exits; use a slab
// (a thin static box) where things must fall out of the floor.
struct PlaneShape {
  Vec3 normal{0, 1, 0};
  float offset = 0;
};
using Shape = std::variant<BoxShape, SphereShape, CapsuleShape, CylinderShape, PlaneShape>;

struct BodyDesc {
  BodyType type = BodyType::kDynamic;
  Shape shape = BoxShape{};
  Vec3 position;
  Quat rotation;
  float mass = 1.0f;  // dynamic bodies only; must be > 0
  // Per second: every step multiplies the velocity by 1 / (1 + drag * dt); angular is the spin's.
  float linearDrag = 0.0f;
  float angularDrag = 0.05f;
  float friction = 0.5f;     // a touching pair uses the average of its two bodies
  float restitution = 0.0f;  // bounciness 0..1, averaged like friction
  bool trigger = false;      // reports overlaps, is passed through (see PhysicsWorld::SetTrigger)
  // Sweeps the body's motion when it moves more than a quarter of its thickness in a step, so a
  // fast small thing (a thrown glass) neither skips a thin board nor lands half sunk and tips over.
  bool continuousCollision = true;
  bool enabled = true;
  uint64_t userData = 0;  // the caller's own key back to its object; the world never reads it
};

enum class ForceMode : uint8_t {
  kForce,    // newtons, spread over the next Step: changes the momentum by force * dt
  kImpulse,  // newton-seconds, changes the momentum at once
};

enum class ContactEventType : uint8_t {
  kContactBegin,  // two solid bodies started touching
  kContactEnd,    // ... and stopped
  kTriggerEnter,  // a pair with at least one trigger started to overlap
  kTriggerExit,   // ... and stopped
};

struct ContactEvent {
  ContactEventType type = ContactEventType::kContactBegin;
  BodyId bodyA, bodyB;
  uint64_t userDataA = 0, userDataB = 0;
  Vec3 point;   // deepest point of the contact, world space; zero for end and exit
  Vec3 normal;  // unit, points from B toward A; zero for end and exit

  bool Involves(BodyId id) const { return bodyA == id || bodyB == id; }
  // The other side of the pair as seen from `self` (the glass asks what it landed on).
  BodyId Other(BodyId self) const { return self == bodyA ? bodyB : bodyA; }
  uint64_t OtherUserData(BodyId self) const { return self == bodyA ? userDataB : userDataA; }
};

struct RaycastHit {
  BodyId body;
  uint64_t userData = 0;
  Vec3 point;
  Vec3 normal;  // surface normal at the hit, unit
  float distance = 0;
};

}  // namespace engine
