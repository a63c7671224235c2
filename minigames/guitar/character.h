// The Guitar performer: walks in and turns to the audience (the shared performer), then plays the
// song on its own audio source and strums. A mistake pulls the song out of tune (its pitch drops
// to 0.5..0.6) until failSecond seconds later. Its animator has the states "walk", "win1".."win3"
// and "lose" and the triggers "Idle1" (the walk-in is over) and "guitar" (start strumming); the
// first win clip hands over the trophy on a final show (CreateTrophy). The guitar it holds (a prop
// child, placed where the strumming clip holds it) is slung onto its back for the win, so the arms
// are free to cheer, and hangs low at a loss.
#pragma once

#include "platform/core/math.h"
#include "stage/performer.h"

namespace Guitar {

class GameManager;

class Character final : public stage::Performer<Character, GameManager> {
 public:
  float songDelay = 0;  // seconds from Play to the song
  float animDelay = 0;  // seconds from Play to the strumming
  float AnimSpeed = 1;  // playback speed of the strumming
  engine::GameObject* guitar = nullptr;  // the prop in its hands (optional)

  // Schedules PlayGuitar and PlayAnim.
  void Play();
  void PlayGuitar();
  void PlayAnim();
  void PitchDisrupt();
  void PitchFix();
  void Win() override;
  void Lose() override;

  static void Reflect(engine::TypeBuilder<Character>& t);

 private:
  void MoveGuitar(engine::Vec3 position, engine::Vec3 rotation);
};

}  // namespace Guitar
