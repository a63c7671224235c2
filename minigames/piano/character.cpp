/*
 * Starts the song and the playing animation after their own delays, and bends and restores the
 * song's pitch. PlayPiano notes the engine time at which the song starts, and SongTimeInTune
 * measures from there, however slowly the audio has run since. PitchFix uses that to bring a
 * slowed song back to where it would have been.
 */
#include "minigames/piano/character.h"

#include "minigames/piano/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "stage/performer_reflect.h"

namespace Piano {

void Character::Play() {
  Invoke("PlayPiano", songDelay);
  Invoke("PlayAnim", animDelay);
}

void Character::PlayPiano() {
  if (!audioSource) return;
  audioSource->Play();
  songStart_ = gameObject()->engine().time();
}

void Character::PlayAnim() {
  if (animator) animator->SetTrigger("piano");
}

void Character::PitchDisrupt() {
  if (audioSource) audioSource->SetPitch(gameObject()->engine().random().Range(0.5f, 0.6f));
}

double Character::SongTimeInTune() const {
  return songStart_ < 0 ? 0.0 : gameObject()->engine().time() - songStart_;
}

// A song started at 10 s and fixed at 14 s jumps to its 4 s mark.
void Character::PitchFix() {
  if (!audioSource) return;
  // Read before the reset below, which would hide it; PitchDisrupt stays near 0.5 to 0.6, so an
  // exact compare is enough.
  const bool dragging = audioSource->pitch != 1.0f;
  audioSource->SetPitch(1.0f);
  // Only a song that was dragging is moved: one in tune is where it should be already.
  if (dragging && songStart_ >= 0) audioSource->SetTime(static_cast<float>(SongTimeInTune()));
}

void Character::Reflect(engine::TypeBuilder<Character>& t) {
  ReflectPerformer(t, [](engine::TypeBuilder<Character>& b) {
    b.Field("songDelay", &Character::songDelay)
        .Field("animDelay", &Character::animDelay)
        .Getter("songTimeInTune", [](const Character& c) { return c.SongTimeInTune(); })
        .Method("Play", &Character::Play)
        .Method("PlayAnim", &Character::PlayAnim)
        .Method("PlayPiano", &Character::PlayPiano)
        .Method("PitchDisrupt", &Character::PitchDisrupt)
        .Method("PitchFix", &Character::PitchFix);
  });
}

}  // namespace Piano
