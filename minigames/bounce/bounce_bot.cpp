#include "minigames/bounce/bounce_bot.h"

#include <algorithm>
#include <cmath>

#include "minigames/bounce/ball.h"
#include "minigames/bounce/character.h"
#include "minigames/bounce/game_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/slider.h"
#include "stage/slider_control.h"

namespace Bounce {
namespace {
// A thumb that has arrived still nudges the slider when the performer did not follow it (the
// slider moved while a serve held the performer).
constexpr float kNudge = 0.02f;
}  // namespace

BounceBot::BounceBot(engine::Engine&, stage::BotStyle style) : GameBot(style) {}

engine::ui::Slider* BounceBot::FindSlider() const {
  return SteeringSlider(SliderControl::instance);
}

float BounceBot::AimFor(float landing, float lo, float hi) const {
  const float kick = landing - Character::kKickSide;
  if (style_ == stage::BotStyle::kLose) return kick > (lo + hi) / 2 ? lo : hi;
  return std::clamp(kick, lo, hi);
}

void BounceBot::Step(engine::Engine& game) {
  GameManager* gm = GameManager::instance;
  Character* performer = gm ? gm->character : nullptr;
  if (!Attached() || !performer) return;
  engine::ui::Slider* slider = FindSlider();
  if (!GameManager::isGameStart || !slider || !slider->IsInteractable()) {
    Release(game);
    return;
  }
  if (!finger_.down()) {
    // A thumb on the hand area where the slider stands, then slides from there.
    fingerValue_ = slider->value;
    finger_.Hold(stage::ScreenPointOfValue(*slider, slider->value));
    finger_.Step(game);
    return;
  }
  const float lo = std::min(slider->minValue, slider->maxValue);
  const float hi = std::max(slider->minValue, slider->maxValue);
  float target = fingerValue_;
  const Ball* ball = performer->ball;
  if (ball && ball->ready()) {
    const float landing = ball->landing().x;
    if (seenAt_ < 0 || landing != aimedAt_) {
      aimedAt_ = landing;
      seenAt_ = game.time();
    }
    if (game.time() - seenAt_ >= kReaction) target = AimFor(landing, lo, hi);
  }
  const float dt = game.deltaTime() > 0 ? game.deltaTime() : 1.0f / 60.0f;
  const float reach = kThumbSpeed * dt;
  float next = fingerValue_ + std::clamp(target - fingerValue_, -reach, reach);
  const float performerX = performer->transform().position().x;
  if (next == fingerValue_ && !performer->moveLock() && std::fabs(performerX - next) > kNudge / 2)
    next += next + kNudge <= hi ? kNudge : -kNudge;
  if (next != fingerValue_) {
    fingerValue_ = next;
    finger_.DragTo(stage::ScreenPointOfValue(*slider, next));
  }
  // Every frame, slide or not: a slow thumb's drags come due while this one stays.
  finger_.Step(game);
}

void BounceBot::Release(engine::Engine& game) {
  finger_.Cancel(game);
  seenAt_ = -1;
}

}  // namespace Bounce
