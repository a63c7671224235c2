#include "minigames/dance/dance_bot.h"

#include "minigames/dance/circle.h"
#include "minigames/dance/direction.h"
#include "minigames/dance/game_manager.h"
#include "minigames/dance/mouse_control.h"
#include "platform/core/engine.h"

namespace Dance {
namespace {
constexpr float kSwipeLength = 320;  // well past MouseControl's 50 pixels
// The opposite way: a wrong answer for every arrow.
constexpr Dir kOpposite[] = {Dir::right, Dir::left, Dir::down, Dir::up};
}  // namespace

DanceBot::DanceBot(engine::Engine&, stage::BotStyle style) : GameBot(style) {}

engine::Vec2 DanceBot::SwipeEnd(engine::Vec2 from, Dir way) {
  switch (way) {
    case Dir::left:
      return from + engine::Vec2{-kSwipeLength, 0};
    case Dir::right:
      return from + engine::Vec2{kSwipeLength, 0};
    case Dir::up:
      return from + engine::Vec2{0, -kSwipeLength};
    case Dir::down:
      return from + engine::Vec2{0, kSwipeLength};
  }
  return from;
}

void DanceBot::Step(engine::Engine& game) {
  finger_.Step(game);
  if (!Attached() || !GameManager::isGameStart || !finger_.idle()) return;
  Circle* circle = Circle::instance;
  if (!circle || !circle->isAvailable || !circle->currentDirection) return;
  Direction* arrow = circle->currentDirection;
  // One swipe per arrow.
  if (!answered_.expired() && answeredArrow_ == arrow) return;
  // The swipe area stays for the performance: looked up once, again only once it has gone.
  if (controlAlive_.expired() || control_->gameObject()->destroyed()) {
    control_ = game.FindFirst<MouseControl>();
    controlAlive_ = control_ ? control_->LifeToken() : std::weak_ptr<const void>();
  }
  MouseControl* control = control_;
  if (!control || !control->isActiveAndEnabled()) return;
  answered_ = arrow->LifeToken();
  answeredArrow_ = arrow;
  const Dir way = style_ == stage::BotStyle::kLose ? kOpposite[static_cast<int>(arrow->currentDir)]
                                                   : arrow->currentDir;
  // From the lower middle of the swipe area: clear of the hearts and the level bar at the top.
  const engine::Vec2 from = stage::ScreenCentreOf(control->gameObject()) + engine::Vec2{0, 250};
  finger_.Swipe(from, SwipeEnd(from, way));
  finger_.Step(game);
}

void DanceBot::Release(engine::Engine& game) {
  finger_.Cancel(game);
}

}  // namespace Dance
