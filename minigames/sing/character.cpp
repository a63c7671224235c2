/*
 * Times the song, the singing clip and the dancers from one starting moment, and keeps the song in
 * step with the game clock. Play sets three independent delays, and PlaySong records when the song
 * began. PitchDisrupt schedules PitchFix, which uses that record to make up the lag. Win and Lose
 * add the dancers' stop to the shared ending.
 */
#include "minigames/sing/character.h"

#include "minigames/sing/dancer.h"
#include "minigames/sing/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "stage/performer_reflect.h"

namespace Sing {

void Character::Play() {
  Invoke("PlaySong", songDelay);
  Invoke("PlayAnim", animDelay);
  Invoke("PlayDancerAnim", dancerDelay);
}

void Character::PlaySong() {
  if (!audioSource) return;
  audioSource->Play();
  songStart_ = gameObject()->engine().time();
}

void Character::PlayAnim() {
  if (animator) animator->SetTrigger("sing");
}

void Character::PlayDancerAnim() {
  for (Dancer* d : dancers)
    if (d) d->PlayMove();
}

void Character::PitchDisrupt() {
  if (audioSource) audioSource->SetPitch(gameObject()->engine().random().Range(0.5f, 0.6f));
  // Without a controller the song stays detuned for 2 seconds.
  const Sing::GameManager* gm = game();
  Invoke("PitchFix", gm ? gm->failSecond : 2.0f);
}

// Before the song has started only the pitch is reset. For example, a song begun at 10 s and
// slowed to 0.55 from 14 s to 16 s stands at 4 + 1.1 = 5.1 s, and is moved on to 6 s.
void Character::PitchFix() {
  if (!audioSource) return;
  audioSource->SetPitch(1);
  // The slowed stretch left the song behind the cards: it goes on from where it would be now.
  if (songStart_ >= 0 && audioSource->isPlaying())
    audioSource->SetTime(static_cast<float>(gameObject()->engine().time() - songStart_));
}

void Character::StopDancers() {
  for (Dancer* d : dancers)
    if (d) d->StopMove();
}

void Character::Win() {
  PerformerBase::Win();
  StopDancers();
}

void Character::Lose() {
  PerformerBase::Lose();
  StopDancers();
}

void Character::Reflect(engine::TypeBuilder<Character>& t) {
  ReflectPerformer(t, [](engine::TypeBuilder<Character>& b) {
    b.Field("dancers", &Character::dancers)
        .Field("songDelay", &Character::songDelay)
        .Field("animDelay", &Character::animDelay)
        .Field("dancerDelay", &Character::dancerDelay)
        .State("songStart", &Character::songStart_)
        .Method("Play", &Character::Play)
        .Method("PlaySong", &Character::PlaySong)
        .Method("PlayAnim", &Character::PlayAnim)
        .Method("PlayDancerAnim", &Character::PlayDancerAnim)
        .Method("PitchDisrupt", &Character::PitchDisrupt)
        .Method("PitchFix", &Character::PitchFix);
  });
}

}  // namespace Sing
