// The automatic Balance player: holds the slider's hand area for the whole performance and
// counter-steers the tilt it sees (the drift not caused by its own steering, plus a pull back to
// level). Playing to lose, it steers with the tilt instead, so every impulse finds the tray
// leaning.
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "stage/bot.h"
#include "stage/bot_finger.h"

namespace engine::ui {
class Slider;
}

namespace Balance {

class GameManager;

class BalanceBot final : public stage::GameBot<BalanceBot, GameManager> {
 public:
  BalanceBot(engine::Engine& game, stage::BotStyle style);

  void Step(engine::Engine& game) override;
  void Release(engine::Engine& game) override;

  // The slider value it would steer with for this tilt and drift (degrees, degrees per second).
  float SteerValue(float tilt, float drift) const;

 private:
  engine::ui::Slider* FindSlider(engine::Engine& game) const;

  stage::BotFinger finger_;
  float fingerValue_ = 0;  // the slider value under the finger
  float lastTilt_ = 0;
  // Steering pushed one and two frames ago: a push reaches the tray in the next frame, and the
  // tilt read now is the one before this frame's turn, so the tilt change just seen came from the
  // push of two frames ago.
  float steer1_ = 0, steer2_ = 0;
  float drift_ = 0;  // smoothed impulse speed as seen on the tray
  bool haveTilt_ = false;
};

}  // namespace Balance
