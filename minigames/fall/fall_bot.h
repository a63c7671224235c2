// The automatic Fall player: keeps a finger on the slider's hand area for the whole performance
// and pushes against the drift it sees (what moved the performer besides its own push, which is
// the gust) plus a pull back to the middle of the stream. Playing to lose, it pushes towards the
// nearer edge as hard as the slider goes.
#pragma once

#include <memory>

#include "stage/bot.h"
#include "stage/bot_finger.h"

namespace engine::ui {
class Slider;
}

namespace Fall {

class GameManager;

class FallBot final : public stage::GameBot<FallBot, GameManager> {
 public:
  FallBot(engine::Engine& game, stage::BotStyle style);

  void Step(engine::Engine& game) override;
  void Release(engine::Engine& game) override;

  // The slider value it pushes with for the performer at x (from the middle of the stream) with
  // this drift (units a second), on a slider of [lo, hi].
  float PushValue(float x, float drift, float lo, float hi) const;

 private:
  static engine::ui::Slider* FindSlider();

  stage::BotFinger finger_;
  float lastX_ = 0;
  float drift_ = 0;  // smoothed gust, as seen on the performer
  bool haveX_ = false;
};

}  // namespace Fall
