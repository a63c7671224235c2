// The automatic Piano player: watches the keyboard and, a human reaction after each key lights,
// taps it with one finger. Playing to lose, it taps a key next to the lit one instead, until the
// performance is lost. It never taps before the first key lights or twice for one lit key.
#pragma once

#include <memory>

#include "stage/bot.h"
#include "stage/bot_finger.h"

namespace Piano {

class GameManager;

class PianoBot final : public stage::GameBot<PianoBot, GameManager> {
 public:
  // Seconds from a key lighting to the finger coming down on it.
  static constexpr float kReaction = 0.22f;

  PianoBot(engine::Engine& game, stage::BotStyle style);

  void Step(engine::Engine& game) override;
  void Release(engine::Engine& game) override;

 private:
  stage::BotFinger finger_;
  int answered_ = 0;  // the lit key (by count) the finger last went for
};

}  // namespace Piano
