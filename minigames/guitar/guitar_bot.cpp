#include "minigames/guitar/guitar_bot.h"

#include "minigames/guitar/arrow.h"
#include "minigames/guitar/game_manager.h"
#include "minigames/guitar/mini_game.h"
#include "minigames/guitar/mouse_control.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace Guitar {
namespace {
// Seconds from an arrow's appearance to the thumb moving: 0.25 .. 0.37.
constexpr double kReaction = 0.25;
constexpr double kReactionSpread = 0.04;
// How far the thumb travels: well past any level's shortest long swipe.
constexpr float kSwipeLength = 320;
// A swipe that was sent but never answered the arrow (it came as the arrow changed) is tried again
// after this long.
constexpr double kRetry = 0.3;
}  // namespace

GuitarBot::GuitarBot(engine::Engine&, stage::BotStyle style) : GameBot(style) {}

MouseControl* GuitarBot::SwipeArea(engine::Engine& game) {
  if (!area_ || areaAlive_.expired()) {
    area_ = game.FindFirst<MouseControl>();
    areaAlive_ = area_ ? area_->LifeToken() : std::weak_ptr<const void>();
  }
  return area_;
}

void GuitarBot::Step(engine::Engine& game) {
  finger_.Step(game);
  MiniGame* panel = MiniGame::instance;
  if (!Attached() || !GameManager::isGameStart || !panel || !panel->arrow ||
      !panel->isActiveAndEnabled())
    return;
  const Arrow& arrow = *panel->arrow;
  const bool shown = arrow.isAvailable && arrow.image && arrow.image->enabled();
  if (!shown || arrow.isClick) {
    seenAt_ = swipedAt_ = -1;
    return;
  }
  const double now = game.time();
  if (seenAt_ < 0) seenAt_ = now;
  if (!finger_.idle()) {
    // A slow hand has not pressed yet: the retry waits from its swipe, not from the asking.
    if (!finger_.down()) swipedAt_ = now;
    return;
  }
  if (swipedAt_ >= 0 && now - swipedAt_ < kRetry) return;
  const double reaction = kReaction + kReactionSpread * (answers_ % 4);
  if (now - seenAt_ < reaction) return;
  // The swipe the arrow asks for, or the other one when playing to lose.
  bool up = panel->currentDirection == Dir::up;
  if (style_ == stage::BotStyle::kLose) up = !up;
  MouseControl* area = SwipeArea(game);
  if (!area) return;
  const engine::Vec2 centre = stage::ScreenCentreOf(area->gameObject());
  const engine::Vec2 from{centre.x, centre.y + (up ? 0.5f : -0.5f) * kSwipeLength};
  const engine::Vec2 to{from.x, from.y + (up ? -kSwipeLength : kSwipeLength)};
  // The arrow is the cue: a slower hand's reaction runs from its appearance.
  finger_.Swipe(from, to, 0, static_cast<float>(now - seenAt_));
  finger_.Step(game);
  swipedAt_ = now;
  ++answers_;
}

}  // namespace Guitar
