// The scene's ball settings: the steering slider, whose range bounds where the ball may land, and
// the flight speed (curve parameter units per second: a flight lasts 1 / rotSpeed seconds,
// whatever its height).
#pragma once

#include "platform/core/class_instance.h"
#include "platform/core/component.h"

namespace engine::ui {
class Slider;
}

namespace Bounce {

class BallParent : public engine::Component, public engine::ClassInstance<BallParent> {
 public:
  engine::ui::Slider* slider = nullptr;
  float rotSpeed = 0.7f;

  // The holder's own turn and place, for scene data that binds them: a turn about Y to `angle`
  // degrees over rotSpeed seconds (OutQuad), its Y angle, its X. SetPos leaves the holder where it
  // is: the holder has no place of its own to take.
  void SetRot(float angle);
  float GetRotY() const;
  float GetPosX() const;
  void SetPos() {}

  // The slider's range, low end first; (0, 0) without a slider.
  float minX() const;
  float maxX() const;

  static void Reflect(engine::TypeBuilder<BallParent>& t);
};

}  // namespace Bounce
