// The automatic Bounce player: holds the slider's hand area for the whole performance and, a
// moment after a ball takes off, slides the performer so that its kick meets the ball where the
// landing marker shows, moving its thumb at a person's speed. Playing to lose, it slides to the end
// of the slider away from the ball.
#pragma once

#include <memory>

#include "stage/bot.h"
#include "stage/bot_finger.h"

namespace engine::ui {
class Slider;
}

namespace Bounce {

class GameManager;

class BounceBot final : public stage::GameBot<BounceBot, GameManager> {
 public:
  // Seconds from a take-off to the first slide, and how fast the thumb slides (slider units a
  // second): a flight lasts a second or more, and a landing lies at most 2 units aside.
  static constexpr double kReaction = 0.18;
  static constexpr float kThumbSpeed = 14.0f;

  BounceBot(engine::Engine& game, stage::BotStyle style);

  void Step(engine::Engine& game) override;
  void Release(engine::Engine& game) override;

  // The slider value it slides to for a ball coming down at `landing`, on a slider from `lo` to
  // `hi`.
  float AimFor(float landing, float lo, float hi) const;

 private:
  engine::ui::Slider* FindSlider() const;

  stage::BotFinger finger_;
  float fingerValue_ = 0;  // the slider value under the thumb
  float aimedAt_ = 0;      // the landing spot it reacts to
  double seenAt_ = -1;     // game time that landing spot was first seen (< 0: none)
};

}  // namespace Bounce
