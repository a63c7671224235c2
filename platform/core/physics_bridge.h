// What the engine asks of the physics layer each fixed step. The default does nothing; the physics
// module installs one that steps its world and delivers contact events to components.
#pragma once

namespace engine {

class PhysicsBridge {
 public:
  virtual ~PhysicsBridge() = default;
  virtual void Step(float /*fixedDt*/) {}
  virtual void Clear() {}
};

}  // namespace engine
