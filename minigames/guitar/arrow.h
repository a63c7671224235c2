// The panel's one arrow, redrawn every period: its picture (disabled until the first arrow is
// drawn), whether the current arrow has been answered, and its pop when it is redrawn.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine::ui {
class Image;
}

namespace Guitar {

class Arrow final : public engine::Component {
 public:
  bool isClick = false;      // the current arrow has been answered
  bool isAvailable = false;  // an arrow has been drawn
  engine::ui::Image* image = nullptr;

  // Enables the picture if it is off, then colours it.
  void SetColor(engine::Color color);
  void SetClick(bool value);
  // Turns the arrow to `rot` (Euler degrees) at once with a pop of its scale.
  void SetRotate(engine::Vec3 rot);

  static void Reflect(engine::TypeBuilder<Arrow>& t);

 private:
  engine::TweenHandle pop_;
};

}  // namespace Guitar
