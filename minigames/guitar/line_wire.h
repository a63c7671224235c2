// One string line of the arrow panel: on an answer it flashes green (right) or red (wrong) and
// thins to half its height and back, 0.6 s in all.
#pragma once

#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace engine::ui {
class Image;
}

namespace Guitar {

class LineWire final : public engine::Component {
 public:
  void Awake() override;
  void ShakeWire(bool value);

  static void Reflect(engine::TypeBuilder<LineWire>& t);

 private:
  engine::ui::Image* image = nullptr;  // the line's picture, on its own object
  engine::TweenHandle colour_, thin_;
};

}  // namespace Guitar
