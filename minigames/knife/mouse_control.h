// The spin input: bound in the scene to the drag of a screen-wide touch area, Spin turns `target`
// (the board with the figure) about its own Z by horizontalSpeed degrees per unit of the frame's
// horizontal pointer movement (the input axis "Mouse X"), while the performance runs. A frame's
// movement turns the board once, however many drag events the frame brought.
#pragma once

#include <cstdint>

#include "platform/core/class_instance.h"
#include "platform/core/component.h"

namespace engine {
class GameObject;
}

namespace Knife {

class MouseControl : public engine::Component, public engine::ClassInstance<MouseControl> {
 public:
  float horizontalSpeed = 1;
  engine::GameObject* target = nullptr;

  void Spin();

  static void Reflect(engine::TypeBuilder<MouseControl>& t);

 private:
  std::uint64_t spunFrame_ = ~std::uint64_t{0};
};

}  // namespace Knife
