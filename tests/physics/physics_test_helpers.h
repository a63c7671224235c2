// Shared set-up for the physics tests.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/physics_world.h"

namespace engine::physics_test {

constexpr float kDt = 1.0f / 50.0f;  // the game's physics step

// Steps for `seconds` and returns every event reported on the way, in order.
inline std::vector<ContactEvent> StepFor(PhysicsWorld& world, float seconds) {
  std::vector<ContactEvent> all;
  const int steps = static_cast<int>(seconds / kDt + 0.5f);
  for (int i = 0; i < steps; ++i) {
    world.Step(kDt);
    all.insert(all.end(), world.Events().begin(), world.Events().end());
  }
  return all;
}

inline bool IsPair(const ContactEvent& e, uint64_t a, uint64_t b) {
  return (e.userDataA == a && e.userDataB == b) || (e.userDataA == b && e.userDataB == a);
}

inline int Count(const std::vector<ContactEvent>& events, ContactEventType type, uint64_t a,
                 uint64_t b) {
  int n = 0;
  for (const ContactEvent& e : events) n += e.type == type && IsPair(e, a, b);
  return n;
}

inline int Count(const std::vector<ContactEvent>& events, ContactEventType type) {
  int n = 0;
  for (const ContactEvent& e : events) n += e.type == type;
  return n;
}

inline BodyId AddFloorPlane(PhysicsWorld& world, uint64_t userData, float height = 0) {
  return world.CreateBody({.type = BodyType::kStatic,
                           .shape = PlaneShape{},
                           .position = {0, height, 0},
                           .userData = userData});
}

// A thin static slab: unlike the plane it has an underside to fall out of.
inline BodyId AddFloorSlab(PhysicsWorld& world, uint64_t userData, float height = 0) {
  return world.CreateBody({.type = BodyType::kStatic,
                           .shape = BoxShape{{5, 0.1f, 5}},
                           .position = {0, height - 0.1f, 0},
                           .userData = userData});
}

}  // namespace engine::physics_test
