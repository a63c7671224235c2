/*
 * Takes a dancer into its routine and out of it. PlayMove either starts a walk, whose completion
 * callback starts the dance, or dances at once; WalkAfterDance wins when both flags are set, and
 * with neither nothing happens. StopMove does not cancel the walk but sets stopped_, which that
 * callback checks.
 */
#include "minigames/sing/dancer.h"

#include <string>

#include "platform/anim/animator.h"
#include "platform/animate/animate.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

void Dancer::PlayMove() {
  if (WalkAfterDance) {
    engine::GameObject* self = gameObject();
    if (animator) animator->SetTrigger("walk");
    engine::animate::Rotate(self, walkRot, kTurnSeconds);
    engine::animate::Move(self, walkPos, kWalkSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, self] {
          // The turn is made even after a stop; only the dance is held back.
          engine::animate::Rotate(self, {0, 180, 0}, kTurnSeconds);
          if (!stopped_) PlayAnim();
        });
  } else if (JustDance) {
    PlayAnim();
  }
}

void Dancer::PlayAnim() {
  if (animator) animator->Play("dance" + std::to_string(danceNumber));
}

void Dancer::StopMove() {
  stopped_ = true;
  if (animator) animator->Play("idle");
}

void Dancer::Reflect(engine::TypeBuilder<Dancer>& t) {
  t.Field("animator", &Dancer::animator)
      .Field("walkPos", &Dancer::walkPos)
      .Field("walkRot", &Dancer::walkRot)
      .Field("WalkAfterDance", &Dancer::WalkAfterDance)
      .Field("JustDance", &Dancer::JustDance)
      .Field("danceNumber", &Dancer::danceNumber)
      .State("stopped", &Dancer::stopped_)
      .Method("PlayMove", &Dancer::PlayMove)
      .Method("PlayAnim", &Dancer::PlayAnim)
      .Method("StopMove", &Dancer::StopMove);
}
