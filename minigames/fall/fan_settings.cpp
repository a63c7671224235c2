/*
 * Runs the fan along two separate paths: a propeller turn in each Update, gated by isFanStart, and
 * glow tweens that Start launches and FanStop replaces.
 */
#include "minigames/fall/fan_settings.h"

#include "platform/animate/animate.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace {
// The glow's colour at another opacity (its colour tween keeps the hue).
engine::TweenHandle FadeGlow(engine::SpriteRenderer* glow, float alpha, float seconds) {
  engine::Color c = glow->color;
  c.a = alpha;
  return engine::animate::Color(glow, c, seconds);
}
}  // namespace

void FanSettings::Start() {
  isFanStart = true;
  // The upper bound is exclusive, so the draw is 0 to 6.
  easeCount_ = gameObject()->engine().random().Range(0, 7);
  if (!fanSprite) return;
  FadeGlow(fanSprite, 1.0f, 0.4f).SetEase(engine::Ease::OutQuad);
  // Waits 1 s so the 0.4 s rise is over before the endless pulse takes the opacity.
  FadeGlow(fanSprite, 0.7f, 1.0f)
      .SetEase(static_cast<engine::Ease>(easeCount_))
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetDelay(1.0f);
}

void FanSettings::Update(float) {
  if (isFanStart && propeller) propeller->transform().Rotate({0, 0, 1}, propellerSpeed);
}

void FanSettings::FanStop() {
  // The pulse never ends by itself; killing it after starting the fade-out would kill that fade
  // too.
  if (fanSprite) engine::animate::KillTweens(fanSprite);
  isFanStart = false;
  if (fanSprite) FadeGlow(fanSprite, 0.0f, 0.4f).SetEase(engine::Ease::OutQuad);
}

void FanSettings::Reflect(engine::TypeBuilder<FanSettings>& t) {
  t.Field("fanSprite", &FanSettings::fanSprite)
      .Field("propeller", &FanSettings::propeller)
      .Field("isFanStart", &FanSettings::isFanStart)
      .Field("propellerSpeed", &FanSettings::propellerSpeed)
      .State("easeCount", &FanSettings::easeCount_)
      .Method("FanStop", &FanSettings::FanStop);
}
