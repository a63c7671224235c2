// The stage fan the performer floats above: its propeller spins every frame while the fan runs,
// and its glow comes up when the scene starts and then pulses between 1 and 0.7 with an ease
// drawn at random (0 unset .. 6 OutQuad, the tween library's numbering). FanStop ends both.
#pragma once

#include "platform/core/component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class FanSettings : public engine::Component {
 public:
  engine::SpriteRenderer* fanSprite = nullptr;  // the glow, whose opacity is animated
  engine::GameObject* propeller = nullptr;      // spun about its own Z axis
  bool isFanStart = false;
  float propellerSpeed = 0;  // degrees a frame (a step per frame, not per second)

  void Start() override;
  void Update(float dt) override;
  // The propeller stops and the glow fades out.
  void FanStop();

  int easeCount() const { return easeCount_; }

  static void Reflect(engine::TypeBuilder<FanSettings>& t);

 private:
  int easeCount_ = 0;
};
