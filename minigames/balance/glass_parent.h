// The tray: a pivot holding the glasses, pushed by random tilting impulses and counter-steered by
// the slider. A new impulse arriving while the tray leans beyond `rotMin` throws off the last glass
// still in place.
//
// Every frame: an impulse acts at its speed (0.3 of it while the player steers) for `rotTime`
// seconds, rebounding from +-40 degrees at half speed; steering turns the tray at `rotPower` up to
// 40 degrees in its own direction. Inputs weaker than 2 degrees per second do nothing.
#pragma once

#include <vector>

#include "platform/core/class_instance.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

class SliderControl;

namespace Balance {

class Glass;

class GlassParent : public engine::Component, public engine::ClassInstance<GlassParent> {
 public:
  SliderControl* sliderControl = nullptr;
  float repeatTime = 2;  // seconds between impulses
  float rotTime = 1.5f;  // seconds an impulse lasts
  float rotMax = 20;     // impulse speed in degrees per second; also the wrap of the angle reading
  float rotMin = 10;     // a glass goes when an impulse finds the tilt beyond this
  std::vector<engine::Color> glassColor;
  std::vector<Glass*> glasses;  // the last one still in place is thrown first
  float rot = 0;                // last measured tilt, degrees, signed
  bool isRight = false;         // the steering input points right (slider value >= 0)

  void Start() override;
  void Update(float dt) override;

  // Impulses begin 0.5 s after the start of the performance.
  void GameStart();
  void NewRot();
  void ChangeRot(float rotPower, bool isRight);
  // The signed tilt: angles just below a full turn read as small negative tilts.
  float GetRotZ();

  float rndRot() const { return rndRot_; }
  float timer() const { return timer_; }
  float rotPower() const { return rotPower_; }
  // For tests and tools: an impulse of the given speed starting now.
  void SetImpulse(float speed, float seconds) {
    rndRot_ = speed;
    timer_ = seconds;
  }

  static void Reflect(engine::TypeBuilder<GlassParent>& t);

 private:
  float rndRot_ = 0;    // current impulse speed, signed
  float timer_ = 0;     // seconds left of the impulse; it acts while not negative
  float rotPower_ = 0;  // current steering speed, signed
};

}  // namespace Balance
