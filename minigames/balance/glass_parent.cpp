/*
 * Turns the tray about its z axis from two sources, random impulses and the player's steering, and
 * throws glasses when it leans too far. GameStart schedules NewRot, which sets an impulse and
 * restarts its timer, while ChangeRot stores the steering speed and sets the slider flags that
 * Update reads. Update applies the impulse first, then the steering, and leaves the measured tilt
 * in rot for the next NewRot.
 */
#include "minigames/balance/glass_parent.h"

#include <cmath>

#include "minigames/balance/game_manager.h"
#include "minigames/balance/glass.h"
#include "platform/core/engine.h"
#include "stage/slider_control.h"

namespace Balance {
namespace {
// Steering, and impulses, turn back at this tilt.
constexpr float kTiltLimit = 40;
// Inputs slower than this (degrees per second) do not steer.
constexpr float kDeadZone = 2;
// While the player steers, impulses act at this share of their speed.
constexpr float kHeldImpulse = 0.3f;
constexpr engine::Vec3 kAxis{0, 0, 1};
}  // namespace

void GlassParent::Start() {
  // Neighbours get consecutive palette colours, starting at a random one.
  if (glassColor.empty()) return;
  const int n = static_cast<int>(glassColor.size());
  const int a = gameObject()->engine().random().Range(0, n);
  // The index wraps: with 5 colours and a start of 3, the glasses get 3, 4, 0, 1, 2.
  for (size_t i = 0; i < glasses.size(); ++i)
    if (glasses[i])
      glasses[i]->SetColor(glassColor[static_cast<size_t>((a + static_cast<int>(i)) % n)]);
}

void GlassParent::GameStart() {
  InvokeRepeating("NewRot", 0.5f, repeatTime);
}

void GlassParent::NewRot() {
  if (!GameManager::isGameStart) return;
  // The lean is judged before the new impulse is chosen, and the search from the back stops at the
  // first unbroken glass.
  if (std::fabs(rot) > rotMin) {
    for (size_t i = glasses.size(); i-- > 0;) {
      if (glasses[i] && !glasses[i]->isBroke) {
        glasses[i]->SetDrop();
        break;
      }
    }
  }
  rndRot_ = gameObject()->engine().random().Range(0, 2) == 1 ? -rotMax : rotMax;
  timer_ = rotTime;
}

void GlassParent::ChangeRot(float power, bool right) {
  if (sliderControl) sliderControl->isChanging = true;
  isRight = right;
  // The bounds are exclusive, so exactly 2 or -2 still steers.
  const bool strong = !(power > -kDeadZone && power < kDeadZone);
  rotPower_ = strong ? power : 0.0f;
  if (sliderControl) sliderControl->isSliderOn = strong;
}

float GlassParent::GetRotZ() {
  float z = transform().localEulerAngles().z;
  if (z > 360.0f - rotMax) z -= 360.0f;
  rot = z;
  return z;
}

void GlassParent::Update(float dt) {
  // Tested before dt is taken off, so the frame that runs the timer below zero still gets its full
  // turn.
  if (timer_ >= 0) {
    timer_ -= dt;
    const float k = sliderControl && sliderControl->isChanging ? kHeldImpulse : 1.0f;
    const float z = GetRotZ();
    // The impulse rebounds from the limit at half its speed.
    if ((rndRot_ < 0 && z <= -kTiltLimit) || (rndRot_ >= 0 && z >= kTiltLimit)) rndRot_ *= -0.5f;
    // At 20 degrees per second and a 1/60 s frame this is about 0.33 degrees, or 0.1 while
    // isChanging is set.
    transform().Rotate(kAxis, rndRot_ * dt * k);
  }
  // Read again because the impulse may just have turned the tray; the steering turn below shows in
  // rot only at the next reading.
  const float z = GetRotZ();
  rot = z;
  // Steering right, 39.9 floors to 39 and still turns, while 40 does not; steering left from 40 is
  // allowed.
  const bool room = isRight ? std::floor(z) <= kTiltLimit - 1 : std::floor(z) >= -(kTiltLimit - 1);
  if (sliderControl && sliderControl->isSliderOn && room) transform().Rotate(kAxis, rotPower_ * dt);
}

void GlassParent::Reflect(engine::TypeBuilder<GlassParent>& t) {
  t.Field("sliderControl", &GlassParent::sliderControl)
      .Field("repeatTime", &GlassParent::repeatTime)
      .Field("rotTime", &GlassParent::rotTime)
      .Field("rotMax", &GlassParent::rotMax)
      .Field("rotMin", &GlassParent::rotMin)
      .Field("glassColor", &GlassParent::glassColor)
      .Field("glasses", &GlassParent::glasses)
      .State("rndRot", &GlassParent::rndRot_)
      .State("timer", &GlassParent::timer_)
      .State("rot", &GlassParent::rot)
      .State("rotPower", &GlassParent::rotPower_)
      .State("isRight", &GlassParent::isRight)
      .Method("GameStart", &GlassParent::GameStart)
      .Method("NewRot", &GlassParent::NewRot)
      .Method("ChangeRot", &GlassParent::ChangeRot)
      .Method("GetRotZ", &GlassParent::GetRotZ);
}

}  // namespace Balance
