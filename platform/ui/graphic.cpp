/*
 * Answers where a graphic lies and which colour it is drawn with, working both out from its object
 * at each call.
 */
#include "platform/ui/graphic.h"

#include "platform/core/reflect.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

Rect Graphic::ScreenRect() const {
  return ScreenRectOf(gameObject());
}

Color Graphic::DrawColor() const {
  Color c = color;
  // Scaled on a copy, so the stored color stays as set and group fades do not accumulate.
  c.a *= GroupAlpha(gameObject());
  return c;
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Method("SetColor", &Graphic::SetColor)
      .Method("SetAlpha", &Graphic::SetAlpha);
}

}  // namespace engine::ui
