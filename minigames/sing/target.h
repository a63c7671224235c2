// One note card of the Sing stage (a copy of the dispenser's template) with its six note buttons.
// When it starts it pulses, picks the wanted button and tells the dispenser. The pick draws an
// entry c, then three times overwrites one entry of `notaSprites` with another (overwrites, not
// swaps: an entry may then stand twice and another not at all; the buttons do not move) and wants
// the button left at entry c. A card takes one tap.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine::ui {
class Image;
}

namespace Sing {

class Target : public engine::Component {
 public:
  static constexpr int kButtons = 6;

  bool isClicked = false;
  engine::Color _trueColor{0.3f, 0.9f, 0.35f, 1};
  engine::Color _falseColor{1, 0.3f, 0.3f, 1};
  std::vector<engine::ui::Image*> notaSprites;  // the note buttons, six
  engine::ui::Image* timer = nullptr;  // a bar that empties over the card's seconds (optional)

  void Start() override;

  // The card has picked its note and told the dispenser (taps before that are not taken).
  bool ready() const { return ready_; }
  // Every note button of the card, as the template lists them.
  const std::vector<engine::ui::Image*>& buttons() const { return buttons_; }

  static void Reflect(engine::TypeBuilder<Target>& t);

 private:
  std::vector<engine::ui::Image*> buttons_;
  bool ready_ = false;
};

}  // namespace Sing
