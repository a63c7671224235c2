// The performer of Balance: walks in (its entry clip calls Walk), leans with the slider while
// holding the tray, and wins or loses at the end. Its animator has the states "walk",
// "win1".."win3" and "lose", the float "Blend" (the slider value) and the trigger "Move" (walk-in
// done).
#pragma once

#include "stage/performer.h"

namespace Balance {

class GameManager;
class GlassParent;

class Character final : public stage::Performer<Character, GameManager> {
 public:
  GlassParent* glassParent = nullptr;
  float movePower = 2;  // slider value x movePower = steering speed in degrees per second

  // The slider's value changed (bound to its onValueChanged).
  void Move(float value);

  static void Reflect(engine::TypeBuilder<Character>& t);
};

}  // namespace Balance
