// The automatic Dance player: watches the hit circle and, as soon as an arrow waits there, swipes
// across the swipe area the way it points (playing to lose: the opposite way), one swipe per
// arrow, through the same pointer events as a finger.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/math.h"
#include "stage/bot.h"
#include "stage/bot_finger.h"

namespace Dance {

class GameManager;
class MouseControl;

enum class Dir : std::int32_t;

class DanceBot final : public stage::GameBot<DanceBot, GameManager> {
 public:
  DanceBot(engine::Engine& game, stage::BotStyle style);

  void Step(engine::Engine& game) override;
  void Release(engine::Engine& game) override;

  // Where a swipe the given way ends, from `from` (reference pixels, y down).
  static engine::Vec2 SwipeEnd(engine::Vec2 from, Dir way);

 private:
  std::weak_ptr<const void> answered_;  // the life of the arrow swiped at last
  const void* answeredArrow_ = nullptr;
  MouseControl* control_ = nullptr;  // the swipe area, while controlAlive_ lives
  std::weak_ptr<const void> controlAlive_;
  // A quick flick: few moves between the press and the release.
  stage::BotFinger finger_{0, stage::BotHand{.swipeTime = 0.1f, .swipeSteps = 1}};
};

}  // namespace Dance
