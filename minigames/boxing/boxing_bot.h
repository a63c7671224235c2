// The automatic Boxing player: watches the button row light up and taps, through a finger on the
// screen, the highlighted button after a short reaction (to win) or one of the others (to lose, a
// mistake at every swing).
#pragma once

#include <cstdint>
#include <memory>

#include "stage/bot.h"
#include "stage/bot_finger.h"

namespace Boxing {

class KickButton;

class BoxingBot final : public stage::Bot {
 public:
  // Seconds from the row lighting up to the finger going down.
  static constexpr float kReaction = 0.15f;

  explicit BoxingBot(stage::BotStyle style);

  // The bot for the loaded scene, or null when it is not a Boxing stage.
  static std::unique_ptr<stage::Bot> Make(engine::Engine& game, stage::BotStyle style);

  void Step(engine::Engine& game) override;
  bool Attached() const override { return !stage_.expired(); }
  void Release(engine::Engine& game) override { finger_.Cancel(game); }

 private:
  // The button this style taps in the row lit now, or null.
  KickButton* Choose() const;

  stage::BotStyle style_;
  std::weak_ptr<const void> stage_;  // the scene's performance controller
  stage::BotFinger finger_;
  std::uint32_t answered_ = 0;  // the last lit row a tap was queued for
};

}  // namespace Boxing
