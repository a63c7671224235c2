// The automatic Boxing player: watches the button row light up and taps, through a finger on the
// screen, the highlighted button (to win) or one of the others (to lose, a mistake at every
// swing). Playing to win it keeps the rhythm a good player keeps: it waits for the bag to come
// back, tapping once the bag has fallen to `kTapAt` of its swing, so the fist meets it on its way
// through the rest rather than punching the air while it is still far out.
#pragma once

#include <cstdint>
#include <memory>

#include "stage/bot.h"
#include "stage/bot_finger.h"

namespace Boxing {

class GameManager;

class KickButton;

class BoxingBot final : public stage::GameBot<BoxingBot, GameManager> {
 public:
  // Seconds from the row lighting up to the finger going down, at the quickest.
  static constexpr float kReaction = 0.15f;
  // Share of the swing the bag has come back to when the winning finger goes down.
  static constexpr float kTapAt = 0.55f;

  BoxingBot(engine::Engine& game, stage::BotStyle style);

  void Step(engine::Engine& game) override;
  void Release(engine::Engine& game) override { finger_.Cancel(game); }

 private:
  // The button this style taps in the row lit now, or null.
  KickButton* Choose() const;
  // The bag has come back far enough for this style's tap.
  bool TimeToTap() const;

  stage::BotFinger finger_;
  std::uint32_t answered_ = 0;  // the last lit row a tap was queued for
  std::uint32_t seen_ = 0;      // the last lit row seen
  double litAt_ = 0;            // game time it lit up
};

}  // namespace Boxing
