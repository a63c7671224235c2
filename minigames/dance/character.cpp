#include "minigames/dance/character.h"

#include "minigames/dance/game_manager.h"
#include "platform/anim/animator.h"
#include "stage/performer_reflect.h"

namespace Dance {

void Character::NextAnim() {
  Dance::GameManager* gm = game();
  // Only while the performance runs: a move that ends after a win or a loss starts nothing.
  if (!gm || !gm->running()) return;
  if (animator) animator->SetBool("danceActive", true);
  if (gm->availableAnimationCount > gm->currentAnimationCount) {
    ++gm->currentAnimationCount;
    _counter = gm->currentAnimationCount;
  }
  if (gm->directions.empty()) {
    // Every arrow is judged. A third mistake still on its way to the jury's cross has lost the
    // performance already: that one ends it, not this move.
    if (gm->failCount < 3) GameWin();
    return;
  }
  if (animator) animator->SetInteger("dance", _counter);
}

void Character::GameWin() {
  if (Dance::GameManager* gm = game()) gm->GameWin();
}

void Character::StopDancing() {
  if (animator) animator->SetBool("danceActive", false);
}

void Character::Win() {
  StopDancing();
  PerformerBase::Win();
}

void Character::Lose() {
  StopDancing();
  PerformerBase::Lose();
}

void Character::Reflect(engine::TypeBuilder<Character>& t) {
  ReflectPerformer(t, [](engine::TypeBuilder<Character>& b) {
    b.State("_counter", &Character::_counter)
        .Method("NextAnim", &Character::NextAnim)
        .Method("GameWin", &Character::GameWin);
  });
}

}  // namespace Dance
