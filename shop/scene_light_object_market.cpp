/*
 * Runs two tweens side by side: a colour cycle on Light, where each finished step starts the next,
 * and a there-and-back turn of the game object. OpenLight starts both and books ColorStop, which
 * ends the colours but leaves the turn alone. They share `lightOpen`, which gates the colours, and
 * `cycle_`, which tells a current step from an old one.
 */
#include "shop/scene_light_object_market.h"

#include "platform/animate/animate.h"
#include "platform/components/renderers.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

void SceneLightObjectMarket::Start() {
  gameObject()->tag = kTag;
  OpenLight();
}

void SceneLightObjectMarket::OpenLight() {
  lightOpen = true;
  Colorful();
  Invoke("ColorStop", kFlashSeconds);
  RotateLight(false);
}

void SceneLightObjectMarket::Colorful() {
  if (!lightOpen) return;
  ++cycle_;
  // `cycle_` has already moved on, so if the kill runs the old step's callback, that callback
  // returns at its cycle check.
  if (Light) engine::animate::KillTweens(Light, true);
  Step(cycle_);
}

void SceneLightObjectMarket::Step(std::uint32_t cycle) {
  if (!lightOpen || cycle != cycle_ || !Light || lightColors.empty()) return;
  if (i < 0 || i >= static_cast<int>(lightColors.size())) i = 0;
  std::weak_ptr<const void> alive = LifeToken();
  engine::animate::Color(Light, lightColors[static_cast<size_t>(i)], kStepSeconds)
      .OnComplete([this, alive, cycle] {
        // `alive` is tested first, since `cycle_` can't be read once the component is gone.
        if (alive.expired() || cycle != cycle_) return;
        // With 4 colours, 3 goes on to (3 + 1) % 4 = 0. ColorStop doesn't reset `i`, so the next
        // flash carries on from there.
        i = (i + 1) % static_cast<int>(lightColors.size());
        Step(cycle);
      });
}

void SceneLightObjectMarket::RotateLight(bool isInfinity) {
  engine::animate::KillTweens(gameObject(), true);
  auto sweep = engine::animate::Rotate(gameObject(), rot, 1.0f).SetEase(engine::Ease::OutQuad);
  if (isInfinity) {
    lightOpen = true;
    sweep.SetLoops(-1, engine::LoopType::Yoyo);
  } else {
    sweep.SetLoops(2, engine::LoopType::Yoyo);
  }
  Colorful();
}

void SceneLightObjectMarket::ColorStop() {
  lightOpen = false;
  ++cycle_;  // the step under way is the last
  if (!Light) return;
  engine::animate::KillTweens(Light);
  engine::animate::Color(Light, kResting, 1.0f);
}

void SceneLightObjectMarket::Reflect(engine::TypeBuilder<SceneLightObjectMarket>& t) {
  using L = SceneLightObjectMarket;
  t.Field("rot", &L::rot)
      .Field("Light", &L::Light)
      .Field("lightColors", &L::lightColors)
      .State("lightOpen", &L::lightOpen)
      .State("i", &L::i)
      .Method("OpenLight", &L::OpenLight)
      .Method("Colorful", &L::Colorful)
      .Method("RotateLight", &L::RotateLight)
      .Method("ColorStop", &L::ColorStop);
}
