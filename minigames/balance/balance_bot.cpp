#include "minigames/balance/balance_bot.h"

#include <algorithm>
#include <cmath>

#include "minigames/balance/character.h"
#include "minigames/balance/game_manager.h"
#include "minigames/balance/glass_parent.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "stage/slider_control.h"

namespace Balance {
namespace {
// Seconds to pull a tilt back to level.
constexpr float kPullBack = 0.25f;
// The tray starts to steer at 2 degrees per second.
constexpr float kDeadZone = 2.0f;
// Slider values closer than this to where the finger is are not worth a slide (0.5 degrees per
// second of steering at the default gain).
constexpr float kStillFinger = 0.25f;
}  // namespace

BalanceBot::BalanceBot(engine::Engine&, stage::BotStyle style) : GameBot(style) {}

engine::ui::Slider* BalanceBot::FindSlider(engine::Engine&) const {
  return SteeringSlider(SliderControl::instance);
}

float BalanceBot::SteerValue(float tilt, float drift) const {
  GameManager* gm = GameManager::instance;
  const float power =
      gm && gm->character && gm->character->movePower != 0 ? gm->character->movePower : 2.0f;
  float speed;
  if (style_ == stage::BotStyle::kLose) {
    // Lean into the tilt as hard as the slider goes.
    speed = (tilt >= 0 ? 1.0f : -1.0f) * 1e6f;
  } else {
    speed = -drift - tilt / kPullBack;
    if (std::fabs(speed) < kDeadZone) speed = 0;
  }
  return speed / power;
}

void BalanceBot::Step(engine::Engine& game) {
  GameManager* gm = GameManager::instance;
  GlassParent* tray = GlassParent::instance;
  if (!Attached() || !gm || !tray) return;
  engine::ui::Slider* slider = FindSlider(game);
  if (!GameManager::isGameStart || !slider || !slider->IsInteractable()) {
    Release(game);
    haveTilt_ = false;
    steer1_ = steer2_ = drift_ = 0;
    return;
  }
  const float dt = game.deltaTime() > 0 ? game.deltaTime() : 1.0f / 60.0f;
  const float tilt = tray->rot;
  // What turned the tray besides our own steering: the impulse.
  if (haveTilt_) {
    const float seen = engine::DeltaAngle(lastTilt_, tilt) / dt - steer2_;
    drift_ += (seen - drift_) * 0.5f;
  }
  lastTilt_ = tilt;
  haveTilt_ = true;

  const float lo = std::min(slider->minValue, slider->maxValue);
  const float hi = std::max(slider->minValue, slider->maxValue);
  if (!finger_.down()) {
    // Put a finger on the hand area where the slider stands, then slide from there.
    fingerValue_ = slider->value;
    finger_.Hold(stage::ScreenPointOfValue(*slider, slider->value));
    finger_.Step(game);
  }
  float value = std::clamp(SteerValue(tilt, drift_), lo, hi);
  // A correction too small to matter leaves the finger where it is (as a thumb would).
  const bool toEnd = value != fingerValue_ && (value == lo || value == hi);
  const bool slide = toEnd || std::fabs(value - fingerValue_) >= kStillFinger;
  if (!slide) value = fingerValue_;
  const float power = gm->character ? gm->character->movePower : 2.0f;
  const float steer = value * power;
  steer2_ = steer1_;
  steer1_ = std::fabs(steer) < kDeadZone ? 0.0f : steer;

  if (slide) {
    // Where the slider stands on screen is looked up only for a slide: it walks the interface.
    const engine::Vec2 to = stage::ScreenPointOfValue(*slider, value);
    if (to.x != finger_.position().x) {
      fingerValue_ = value;
      finger_.DragTo(to);
    }
  }
  // Every frame, slide or not: a slow hand's drags come due while the tray needs none.
  finger_.Step(game);
}

void BalanceBot::Release(engine::Engine& game) {
  finger_.Cancel(game);
}

}  // namespace Balance
