// The automatic Guitar player: watches the arrow and answers each one with a vertical swipe on the
// panel's input area, a moment after it appears, as a player's thumb would. Playing to lose, it
// swipes the other way every time.
#pragma once

#include <memory>

#include "stage/bot.h"
#include "stage/bot_finger.h"

namespace Guitar {

class GameManager;

class MouseControl;

class GuitarBot final : public stage::GameBot<GuitarBot, GameManager> {
 public:
  GuitarBot(engine::Engine& game, stage::BotStyle style);

  void Step(engine::Engine& game) override;
  void Release(engine::Engine& game) override { finger_.Cancel(game); }

 private:
  // The swipe area of the scene (found once; null while there is none).
  MouseControl* SwipeArea(engine::Engine& game);

  MouseControl* area_ = nullptr;
  std::weak_ptr<const void> areaAlive_;
  // A quick flick: one move between press and release (every move is a pass over the interface).
  stage::BotFinger finger_{0, stage::BotHand{.swipeTime = 0.1f, .swipeSteps = 1}};
  double seenAt_ = -1;    // game time the unanswered arrow was first seen
  double swipedAt_ = -1;  // game time of the last swipe sent (< 0: none for this arrow)
  int answers_ = 0;
};

}  // namespace Guitar
