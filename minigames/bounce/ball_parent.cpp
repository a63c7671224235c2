/*
 * Gives Ball an ordered landing range taken from the steering slider's two ends, and lets scene
 * data turn the holder or read its transform.
 */
#include "minigames/bounce/ball_parent.h"

#include <algorithm>

#include "platform/animate/animate.h"
#include "platform/ui/slider.h"
#include "platform/core/reflect.h"

namespace Bounce {

void BallParent::SetRot(float angle) {
  // Here rotSpeed is a duration, while Ball uses it as a rate: going from 0.7 to 1.4 halves a
  // flight but doubles this turn.
  engine::animate::Rotate(gameObject(), {0, angle, 0}, rotSpeed).SetEase(engine::Ease::OutQuad);
}

float BallParent::GetRotY() const {
  return transform().eulerAngles().y;
}

float BallParent::GetPosX() const {
  return transform().position().x;
}

float BallParent::minX() const {
  // A slider running from 3 to -3 still gives -3 here.
  return slider ? std::min(slider->minValue, slider->maxValue) : 0.0f;
}

float BallParent::maxX() const {
  return slider ? std::max(slider->minValue, slider->maxValue) : 0.0f;
}

void BallParent::Reflect(engine::TypeBuilder<BallParent>& t) {
  t.Field("slider", &BallParent::slider)
      .Field("rotSpeed", &BallParent::rotSpeed)
      .Method("SetRot", &BallParent::SetRot)
      .Method("GetRotY", &BallParent::GetRotY)
      .Method("GetPosX", &BallParent::GetPosX)
      .Method("SetPos", &BallParent::SetPos);
}

}  // namespace Bounce
