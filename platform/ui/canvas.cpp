/*
 * Finds the canvas an object belongs to by climbing its parents, and registers the sorting order
 * and its setter for reflection.
 */
#include "platform/ui/canvas.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

namespace engine::ui {

Canvas* CanvasOf(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("sortingOrder", &Canvas::sortingOrder)
      .Method("SetSortingOrder", &Canvas::SetSortingOrder);
}

}  // namespace engine::ui
