#include "minigames/guitar/character.h"

#include "minigames/guitar/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/animate/animate.h"
#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "stage/performer_reflect.h"

namespace Guitar {
namespace {
// Where the guitar goes at the end, in the performer's own units: across the back, neck up over
// the left shoulder, strings out; or hanging low in front.
constexpr engine::Vec3 kSlungPosition{0.1f, 0.95f, -0.2f}, kSlungRotation{0, 180, 55};
constexpr engine::Vec3 kHangingPosition{-0.02f, 0.86f, 0.2f}, kHangingRotation{0, 0, -8};
constexpr float kSwing = 0.35f;
}  // namespace

void Character::Play() {
  Invoke("PlayGuitar", songDelay);
  Invoke("PlayAnim", animDelay);
}

void Character::PlayGuitar() {
  if (audioSource) audioSource->Play();
}

void Character::PlayAnim() {
  if (!animator) return;
  animator->speed = AnimSpeed;
  animator->SetTrigger("guitar");
}

void Character::PitchDisrupt() {
  if (audioSource) audioSource->SetPitch(gameObject()->engine().random().Range(0.5f, 0.6f));
  // Each mistake brings the song back on its own time, so the first of two close mistakes
  // already restores it.
  const Guitar::GameManager* gm = game();
  Invoke("PitchFix", gm ? gm->failSecond : 2.0f);
}

void Character::PitchFix() {
  if (audioSource) audioSource->SetPitch(1);
}

void Character::Win() {
  if (animator) animator->speed = 1;
  PerformerBase::Win();
  MoveGuitar(kSlungPosition, kSlungRotation);
}

void Character::Lose() {
  if (animator) animator->speed = 1;
  if (audioSource) audioSource->Stop();
  PerformerBase::Lose();
  MoveGuitar(kHangingPosition, kHangingRotation);
}

void Character::MoveGuitar(engine::Vec3 position, engine::Vec3 rotation) {
  if (!guitar) return;
  engine::animate::LocalMove(guitar, position, kSwing).SetEase(engine::Ease::OutBack);
  engine::animate::LocalRotate(guitar, rotation, kSwing);
}

void Character::Reflect(engine::TypeBuilder<Character>& t) {
  ReflectPerformer(t, [](engine::TypeBuilder<Character>& b) {
    b.Field("songDelay", &Character::songDelay)
        .Field("animDelay", &Character::animDelay)
        .Field("AnimSpeed", &Character::AnimSpeed)
        .Field("guitar", &Character::guitar)
        .Method("Play", &Character::Play)
        .Method("PlayAnim", &Character::PlayAnim)
        .Method("PlayGuitar", &Character::PlayGuitar)
        .Method("PitchDisrupt", &Character::PitchDisrupt)
        .Method("PitchFix", &Character::PitchFix);
  });
}

}  // namespace Guitar
