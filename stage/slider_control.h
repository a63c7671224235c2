// The hold-to-steer slider of Balance, Bounce and Fall. `isChanging` tells the mini-game that the
// player is holding (or steering), `isSliderOn` that a steering input strong enough to act is
// present. Bounce.SliderControl and Fall.SliderControl are the same class under their own names.
//
// The hand area is the slider's touch surface. Its press and release are scene-bound to ClickDown
// and ClickUp through a SliderHandArea, which hands the same press and drag on to the slider: the
// interface gives each pointer event to one handler only, so a plain EventTrigger there would
// take the drag away from the slider.
#pragma once

#include "platform/core/class_instance.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_handler.h"

namespace engine::ui {
class Image;
class Slider;
}  // namespace engine::ui

// What the three slider components share; each is its own class with its own `instance`, so a
// Bounce stage's slider is `Bounce::SliderControl::instance` and never the Balance one's.
class SliderControlBase : public engine::Component {
 public:
  bool isChanging = false;
  bool isSliderOn = false;
  bool isClick = false;
  engine::ui::Image* handArea = nullptr;

  void ClickDown();
  void ClickUp();
  // Hides the slider (the name notwithstanding, it only hides).
  void SetVisible();

  static void Reflect(engine::TypeBuilder<SliderControlBase>& t);
};

class SliderControl final : public SliderControlBase, public engine::ClassInstance<SliderControl> {
 public:
  static void Reflect(engine::TypeBuilder<SliderControl>& t);
};

// The slider a control steers, while the control is live and shown (null otherwise): what a bot
// puts its finger on.
engine::ui::Slider* SteeringSlider(const SliderControlBase* control);

namespace Bounce {
class SliderControl final : public SliderControlBase, public engine::ClassInstance<SliderControl> {
 public:
  static void Reflect(engine::TypeBuilder<SliderControl>& t);
};
}  // namespace Bounce
namespace Fall {
class SliderControl final : public SliderControlBase, public engine::ClassInstance<SliderControl> {
 public:
  static void Reflect(engine::TypeBuilder<SliderControl>& t);
};
}  // namespace Fall

// The slider's touch surface: press and release fire its scene-bound events, and the press and
// every drag go on to the slider above it, so one touch both holds and steers.
class SliderHandArea : public engine::Component, public engine::ui::PointerHandler {
 public:
  engine::Event onPointerDown;
  engine::Event onPointerUp;

  unsigned PointerKinds() const override {
    return engine::ui::kPointerDown | engine::ui::kPointerUp | engine::ui::kPointerDrag;
  }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(engine::ui::PointerData& p) override;
  void OnPointerUp(engine::ui::PointerData& p) override;
  void OnDrag(engine::ui::PointerData& p) override;

  static void Reflect(engine::TypeBuilder<SliderHandArea>& t);

 private:
  engine::ui::Slider* SliderAbove() const;
};
