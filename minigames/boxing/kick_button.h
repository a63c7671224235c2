// One button of the row. Its first child, if any, is the hint shown over the highlighted button on
// the tutorial levels; `glow` is the ring that pulses round it while it is the one to tap.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine::ui {
class Image;
}

namespace Boxing {

class MiniGame;

class KickButton : public engine::Component {
 public:
  engine::ui::Image* image = nullptr;
  Boxing::MiniGame* MiniGame = nullptr;
  bool isSelected = false;
  engine::ui::Image* glow = nullptr;

  void Start() override;
  // Bound to the button's click.
  void Click();
  // A short pulse, then the colour; isSelected is stored.
  void SetColor(engine::Color color, bool selected);

  // The tutorial hint (the first child), or null.
  engine::GameObject* hint() const;

  static void Reflect(engine::TypeBuilder<KickButton>& t);

 private:
  engine::TweenHandle glowPulse_;
  bool started_ = false;
};

}  // namespace Boxing
