/*
 * Turns requests for a punch into animator triggers and passes the fist's contact on to the bag.
 * PlayAnim picks a number and fires its trigger; the clip's event then runs Hit. GetFall breaks
 * into that cycle with the blow, and either queues PlayAnim again or ends in Lose. The animator's
 * speed is shared by all of them: PlayAnim sets it to animSpeed, the others put it back to 1.
 */
#include "minigames/boxing/character.h"

#include <string>

#include "minigames/boxing/box_bag.h"
#include "minigames/boxing/game_manager.h"
#include "minigames/boxing/mini_game.h"
#include "platform/anim/animator.h"
#include "platform/animate/animate.h"
#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "stage/performer_reflect.h"

namespace Boxing {

void Character::PlayAnim() {
  if (!Boxing::GameManager::isGameStart) return;
  engine::Random& random = gameObject()->engine().random();
  // With a range of 1 to 4 and 2 as the last punch, draws of 2 and then 3 give 3.
  const std::uint8_t n = NextTrigger(minTrigger, maxTrigger, beforeBoxingNumber,
                                     [&random](int a, int b) { return random.Range(a, b); });
  beforeBoxingNumber = n;
  if (!animator) return;
  animator->speed = animSpeed;
  animator->SetTrigger("boxing" + std::to_string(n));
}

void Character::Hit() {
  if (!Boxing::GameManager::isGameStart) return;
  if (animator) animator->speed = 1;
  if (boxBag) boxBag->Hit();
}

void Character::GetFall() {
  Boxing::GameManager* gm = game();
  if (gm && gm->miniGame) gm->miniGame->HideKickButton();
  if (hitAudio) hitAudio->Play();
  if (hitEffect) {
    engine::Engine& e = gameObject()->engine();
    const engine::Vec3 head = transform().TransformPoint(hitEffectOffset);
    e.Instantiate(*hitEffect, head, engine::Quat{});
  }
  // The mistake is already counted here, so the third one arrives as 3; returning early leaves no
  // new punch queued.
  if (gm && gm->failCount > 2) {
    Lose();
    return;
  }
  if (animator) {
    // A punch asked for in the same moment is too late: the blow is taken at full speed, and the
    // next punch is the one 0.5 s from now.
    if (beforeBoxingNumber != 0) animator->ResetTrigger("boxing" + std::to_string(beforeBoxingNumber));
    animator->speed = 1;
    animator->Play("hit");
  }
  // PlayAnim tests isGameStart when it runs, so a performance that ends within this delay gets no
  // punch.
  Invoke("PlayAnim", 0.5f);
}

void Character::Win() {
  if (animator) animator->speed = 1;
  engine::animate::Rotate(gameObject(), {0, 180, 0}, 0.5f);
  PerformerBase::Win();
}

void Character::Lose() {
  if (!animator) return;
  animator->speed = 1;
  // Floored once: the loss that follows a third mistake does not start the fall again.
  if (animator->IsInState("lose")) return;
  PerformerBase::Lose();
}

void Character::Reflect(engine::TypeBuilder<Character>& t) {
  ReflectPerformer(t, [](engine::TypeBuilder<Character>& b) {
    b.Field("animSpeed", &Character::animSpeed)
        .Field("boxBag", &Character::boxBag)
        .Field("minTrigger", &Character::minTrigger)
        .Field("maxTrigger", &Character::maxTrigger)
        .Field("hitAudio", &Character::hitAudio)
        .Field("hitEffect", &Character::hitEffect)
        .Field("hitEffectOffset", &Character::hitEffectOffset)
        .State("beforeBoxingNumber", &Character::beforeBoxingNumber)
        .Method("PlayAnim", &Character::PlayAnim)
        .Method("Hit", &Character::Hit)
        .Method("GetFall", &Character::GetFall);
  });
}

}  // namespace Boxing
