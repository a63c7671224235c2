// The cross in front of one jury seat: turns red with a pulse, a screen flash and the buzzer when
// the seat's member crosses out.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine::ui {
class Image;
}

class JuryCrossed : public engine::Component {
 public:
  engine::ui::Image* Image = nullptr;

  void SetColor(engine::Color color);

  static void Reflect(engine::TypeBuilder<JuryCrossed>& t);
};
