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

class FallBot final : public stage::Bot {
 public:
  explicit FallBot(stage::BotStyle style);

  // The bot for the loaded scene, or null when it is not a Fall stage.
  static std::unique_ptr<stage::Bot> Make(engine::Engine& game, stage::BotStyle style);

  void Step(engine::Engine& game) override;
  bool Attached() const override { return !stage_.expired(); }
  void Release(engine::Engine& game) override;

  // The slider value it pushes with for the performer at x (from the middle of the stream) with
  // this drift (units a second), on a slider of [lo, hi].
  float PushValue(float x, float drift, float lo, float hi) const;

 private:
  static engine::ui::Slider* FindSlider();

  stage::BotStyle style_;
  std::weak_ptr<const void> stage_;  // the scene's performance controller
  stage::BotFinger finger_;
  float lastX_ = 0;
  float drift_ = 0;  // smoothed gust, as seen on the performer
  bool haveX_ = false;
};

}  // namespace Fall
