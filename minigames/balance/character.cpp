/*
 * Turns a slider value into the performer's lean and the tray's steering speed, ignoring input
 * unless the performance runs.
 */
#include "minigames/balance/character.h"

#include "minigames/balance/game_manager.h"
#include "minigames/balance/glass_parent.h"
#include "platform/anim/animator.h"
#include "stage/performer_reflect.h"

namespace Balance {

void Character::Move(float value) {
  if (!GameManager::isGameStart) return;
  if (animator) animator->SetFloat("Blend", value);
  // A value of -3 with movePower 2 steers at -6 degrees per second; zero counts as right.
  if (glassParent) glassParent->ChangeRot(value * movePower, value >= 0);
}

void Character::Reflect(engine::TypeBuilder<Character>& t) {
  ReflectPerformer(t, [](engine::TypeBuilder<Character>& b) {
    b.Field("glassParent", &Character::glassParent)
        .Field("movePower", &Character::movePower)
        .Method("Move", &Character::Move);
  });
}

}  // namespace Balance
