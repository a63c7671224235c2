// The Piano performer: walks to the stool (the walk-in ends seated, the animation flag "sitDown",
// with no turn), then at the start of the performance begins the song on its own audio source
// (`songDelay` later) and the playing animation (trigger "piano", `animDelay` later). A mistake
// pulls the song out of tune (PitchDisrupt); the keyboard puts it right at the next lit key after a
// tapped one (PitchFix), back in time with the keys. Win plays "win", Lose plays "lose".
#pragma once

#include "stage/performer.h"

namespace Piano {

class GameManager;

class Character final : public stage::Performer<Character, GameManager> {
 public:
  float songDelay = 0;  // seconds from Play to the song
  float animDelay = 0;  // seconds from Play to the playing animation

  void Play();
  void PlayPiano();
  void PlayAnim();
  // The song's pitch drops to a random 0.5 .. 0.6 and stays there until PitchFix.
  void PitchDisrupt();
  // Pitch 1 again; a song that was dragging jumps to where it would be had it never been detuned.
  void PitchFix();

  // Seconds into the song it would be at now had it always played in tune (0 before it started).
  double SongTimeInTune() const;

  static void Reflect(engine::TypeBuilder<Character>& t);

 private:
  double songStart_ = -1;  // game time the song began
};

}  // namespace Piano
