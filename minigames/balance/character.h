// The performer of Balance: walks in, leans with the slider while holding the tray, and wins or
// loses at the end. Its animator has the states "walk", "win1".."win3" and "lose", the float
// "Blend" (the slider value) and the trigger "Move" (walk-in done).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Balance {

class GameManager;
class GlassParent;

class Character : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  GlassParent* glassParent = nullptr;
  float movePower = 2;  // slider value x movePower = steering speed in degrees per second
  engine::Vec3 pos;     // where the walk-in ends

  void Start() override;
  // The slider's value changed (bound to its onValueChanged).
  void Move(float value);
  void Walk();
  void Win();
  // The win clip's event: the trophy of a location's final show.
  void CreateTrophy();
  void Lose();

  static void Reflect(engine::TypeBuilder<Character>& t);

 private:
  Balance::GameManager* GameManager = nullptr;
  engine::SkinnedMeshRenderer* SkinnedMeshRenderer = nullptr;
};

}  // namespace Balance
