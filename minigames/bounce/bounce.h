// The bounce indicator (scene type "Bounce.Bounce"): a badge on the interface that comes back a
// moment after every kick (the performer's Available) with a little pop, and that a tap puts away
// until the next kick.
//
// Inside namespace Bounce this class is what `Bounce` names; code there writes the namespace's
// other classes unqualified.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace engine::ui {
class Image;
}

namespace Bounce {

class Character;

class Bounce : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.35f;

  Character* character = nullptr;  // "Character": the performer (the indicator does not use it)
  engine::ui::Image* image = nullptr;

  // Bound to a tap on the indicator: the image goes on the next frame.
  void Click();
  // After `delay` seconds the image is shown (`value`) or hidden; the caller starts the sequence.
  engine::Routine Available(bool value, float delay);

  static void Reflect(engine::TypeBuilder<Bounce>& t);

 private:
  engine::Routine HideNextFrame();
};

}  // namespace Bounce
