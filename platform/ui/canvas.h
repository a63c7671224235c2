// The root of an interface: everything below it is laid out on the reference screen and drawn
// over the stage. Canvases with a higher sortingOrder draw (and take pointers) above lower ones.
#pragma once

#include "platform/core/component.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  void SetSortingOrder(int order) { sortingOrder = order; }
  static void Reflect(TypeBuilder<Canvas>& t);
};

// The nearest enclosing canvas (self included), or null.
Canvas* CanvasOf(const GameObject* object);

}  // namespace engine::ui
