// Delivers pointer and text events to the interface: the topmost target under the pointer gets the
// press, drags go to what was pressed, a release over the pressed element is a click.
#pragma once

#include <vector>

#include "platform/core/input.h"

namespace engine {

class Engine;

class EventSystem {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}
  virtual ~EventSystem() = default;
  virtual void Process(const std::vector<PointerEvent>& pointer, const std::vector<TextEvent>& text);

 protected:
  Engine& engine_;
};

}  // namespace engine
