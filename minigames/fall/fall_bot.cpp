#include "minigames/fall/fall_bot.h"

#include <algorithm>
#include <cmath>

#include "minigames/fall/character.h"
#include "minigames/fall/game_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/slider.h"
#include "stage/slider_control.h"

namespace Fall {
namespace {
// Seconds to bring a drift from the middle back.
constexpr float kPullBack = 0.35f;
// Slider values closer than this to where it stands are not worth a slide (a push 0.3 units a
// second off, which the pull back to the middle takes up).
constexpr float kStillFinger = 0.3f;
}  // namespace

FallBot::FallBot(engine::Engine&, stage::BotStyle style) : GameBot(style) {}

engine::ui::Slider* FallBot::FindSlider() {
  SliderControl* control = SliderControl::instance;
  if (!control || !control->alive() || !control->isActiveAndEnabled()) return nullptr;
  return control->gameObject()->GetComponent<engine::ui::Slider>();
}

float FallBot::PushValue(float x, float drift, float lo, float hi) const {
  if (style_ == stage::BotStyle::kLose) return x >= 0 ? hi : lo;
  // The push counts twice: 2 v + drift = -x / kPullBack.
  return std::clamp((-x / kPullBack - drift) / 2, lo, hi);
}

void FallBot::Step(engine::Engine& game) {
  GameManager* gm = GameManager::instance;
  if (!Attached() || !gm || !gm->character) return;
  Character& performer = *gm->character;
  engine::ui::Slider* slider = FindSlider();
  if (!GameManager::isGameStart || !slider || !slider->IsInteractable()) {
    Release(game);
    haveX_ = false;
    drift_ = 0;
    return;
  }
  if (!finger_.down()) {
    finger_.Hold(stage::ScreenPointOfValue(*slider, slider->value));
    finger_.Step(game);
  }
  // Down or being lifted, nothing steers: wait for the stream.
  if (performer.isFall) {
    haveX_ = false;
    finger_.Step(game);
    return;
  }
  const float dt = game.deltaTime() > 0 ? game.deltaTime() : 1.0f / 60.0f;
  const float x = performer.GetX();
  // What moved the performer in the last frame besides the push it had from the slider.
  if (haveX_) {
    const float seen = (x - lastX_) / dt - 2 * performer.movePower;
    drift_ += (seen - drift_) * 0.5f;
  }
  lastX_ = x;
  haveX_ = true;

  const float lo = std::min(slider->minValue, slider->maxValue);
  const float hi = std::max(slider->minValue, slider->maxValue);
  const float value = PushValue(x - (lo + hi) / 2, drift_, lo, hi);
  // The game may have put the slider back (after a fall): slide whenever it stands elsewhere.
  if (std::fabs(value - slider->value) >= kStillFinger)
    finger_.DragTo(stage::ScreenPointOfValue(*slider, value));
  // Every frame, slide or not: a slow hand's drags come due while this one stays.
  finger_.Step(game);
}

void FallBot::Release(engine::Engine& game) {
  finger_.Cancel(game);
}

}  // namespace Fall
