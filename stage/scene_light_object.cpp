/*
 * Runs a stage light as two side-by-side effects: a rotation tween that swings out and back, and a
 * chain of colour fades in which a finished fade starts the next. RotateLight starts both, and the
 * chain goes on only while lightOpen is set and its cycle number is still the current one.
 */
#include "stage/scene_light_object.h"

#include "platform/animate/animate.h"
#include "platform/components/renderers.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

void SceneLightObject::Start() {
  gameObject()->tag = kTag;
  RotateLight(false);
}

void SceneLightObject::RotateLight(bool isInfinity) {
  // A new swing replaces the one running (the opening swing may still be on its way back).
  engine::animate::KillTweens(gameObject());
  // The colour fade targets the renderer rather than the object, so the kill above does not reach
  // it.
  if (Light) engine::animate::KillTweens(Light);
  auto swing = engine::animate::Rotate(gameObject(), rot, 1.0f).SetEase(engine::Ease::OutQuad);
  // Raised before Colorful, so the new chain carries the new number and a late completion of the
  // old one stops itself.
  ++cycle_;
  if (isInfinity) {
    lightOpen = true;
    swing.SetLoops(-1, engine::LoopType::Yoyo);
    Colorful();
  } else {
    // Two loops of 1 s make one swing out and back, while the colours run on until ColorStop at 4
    // s.
    swing.SetLoops(2, engine::LoopType::Yoyo);
    Colorful();
    Invoke("ColorStop", 4.0f);
  }
}

void SceneLightObject::Colorful() {
  Step(cycle_);
}

void SceneLightObject::Step(std::uint32_t cycle) {
  if (!lightOpen || cycle != cycle_ || !Light || lightColors.empty()) return;
  if (i < 0 || i >= static_cast<int>(lightColors.size())) i = 0;
  // The completion captures this, so it tests the life token before it touches a member.
  std::weak_ptr<const void> alive = LifeToken();
  engine::animate::Color(Light, lightColors[static_cast<size_t>(i)], 0.2f)
      .OnComplete([this, alive, cycle] {
        if (alive.expired() || cycle != cycle_) return;
        i = (i + 1) % static_cast<int>(lightColors.size());
        Step(cycle);
      });
}

void SceneLightObject::ColorStop() {
  // Clearing the flag ends the chain at its next Step; without it the next colour would follow the
  // fade to transparent.
  lightOpen = false;
  if (Light) engine::animate::Color(Light, engine::Color(0, 0, 0, 0), 1.0f);
}

void SceneLightObject::Reflect(engine::TypeBuilder<SceneLightObject>& t) {
  t.Field("rot", &SceneLightObject::rot)
      .Field("Light", &SceneLightObject::Light)
      .Field("lightColors", &SceneLightObject::lightColors)
      .State("lightOpen", &SceneLightObject::lightOpen)
      .State("i", &SceneLightObject::i)
      .Method("RotateLight", &SceneLightObject::RotateLight)
      .Method("Colorful", &SceneLightObject::Colorful)
      .Method("ColorStop", &SceneLightObject::ColorStop);
}
