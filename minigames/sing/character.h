// The Sing performer: walks to the microphone and turns to the audience (the shared walk-in), then
// from the start of the performance the song starts on its own audio source, the singing clip
// begins and the backing dancers join in, each after its own delay. A mistake drops the song's
// pitch to about half for the controller's `failSecond`; when it comes back the song is put back
// where it would be had it never slowed, so it keeps time with the cards. Its animator has the
// states "walk", "Idle1", "sing", "win1".."win3" and "lose" and the triggers "Idle1" and "sing";
// "win1" calls CreateTrophy.
#pragma once

#include <vector>

#include "stage/performer.h"

class Dancer;

namespace Sing {

class GameManager;

class Character final : public stage::Performer<Character, GameManager> {
 public:
  std::vector<Dancer*> dancers;
  float songDelay = 0;    // seconds from the start of the performance to the song
  float animDelay = 0;    // ... to the singing clip
  float dancerDelay = 0;  // ... to the dancers

  // Schedules PlaySong, PlayAnim and PlayDancerAnim.
  void Play();
  void PlaySong();
  void PlayAnim();
  void PlayDancerAnim();
  // Out of tune: the pitch drops to a random 0.5 .. 0.6 and PitchFix comes failSecond later.
  void PitchDisrupt();
  void PitchFix();

  void Win() override;
  void Lose() override;

  // Game time the song started at (< 0: not yet).
  double songStart() const { return songStart_; }

  static void Reflect(engine::TypeBuilder<Character>& t);

 private:
  void StopDancers();
  double songStart_ = -1;
};

}  // namespace Sing
