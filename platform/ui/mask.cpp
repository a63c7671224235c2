/*
 * Finds the screen area an element may show in by walking up its ancestors and intersecting the
 * rects of their enabled masks.
 */
#include "platform/ui/mask.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

Rect Mask::ClipRect() const {
  return ScreenRectOf(gameObject());
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Spans 0..10 and 20..30 give 10 - 20 = -10, clamped to a width of 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::optional<Rect> ClipRectFor(const GameObject* object) {
  std::optional<Rect> clip;
  // Starts at the parent, so a mask does not clip its own object; a null object comes out
  // unclipped.
  for (const GameObject* o = object ? object->parent() : nullptr; o; o = o->parent()) {
    const Mask* m = o->GetComponent<Mask>();
    if (!m || !m->enabled()) continue;
    clip = clip ? Intersect(*clip, m->ClipRect()) : m->ClipRect();
  }
  return clip;
}

void Mask::Reflect(TypeBuilder<Mask>& t) {
  t.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace engine::ui
