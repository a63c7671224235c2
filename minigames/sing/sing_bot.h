// The automatic Sing player: it reads the display like a player, finds the button of the wanted
// note on the card and taps it a moment later; playing to lose, it taps a wrong one every time.
// One tap per card.
#pragma once

#include <memory>

#include "stage/bot.h"
#include "stage/bot_finger.h"

namespace engine::ui {
class Image;
}

namespace Sing {

class GameManager;

class Target;
class TargetManager;

class SingBot final : public stage::GameBot<SingBot, GameManager> {
 public:
  static constexpr float kReaction = 0.45f;  // seconds from a new card to the tap

  SingBot(engine::Engine& game, stage::BotStyle style);

  void Step(engine::Engine& game) override;
  void Release(engine::Engine& game) override;

  // The button it taps on `card`: the one showing the wanted note, or (playing to lose) one that
  // does not. Null when there is none to tap.
  engine::ui::Image* Choice(const Target& card, const TargetManager& dispenser) const;

 private:
  std::weak_ptr<const void> answered_;  // the card it has tapped (or is about to)
  const Target* answeredCard_ = nullptr;
  stage::BotFinger finger_;
};

}  // namespace Sing
