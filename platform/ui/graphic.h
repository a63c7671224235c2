// Something the interface draws: a colour (tinted by the canvas groups above it) over a rect.
// Graphics with raycastTarget are what pointers hit.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Reference screen pixels, y down.
  Rect ScreenRect() const;
  // The colour to draw with: alpha multiplied by the canvas groups above.
  Color DrawColor() const;

  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = a; }
  static void Reflect(TypeBuilder<Graphic>& t);
};

}  // namespace engine::ui
