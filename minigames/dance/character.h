// The dancer: walks in, turns to the audience and dances while the arrows come. Its animator has
// the state "walk", the trigger "Idle1" (end of the walk-in), the flag "danceActive" and the int
// "dance", one looping dance move for 0 and for each number from 2 up, each calling NextAnim at the
// end of every cycle; "win1".."win3" and "lose". The first win clip hands over the trophy on a
// location's final show.
//
// Dance numbers: the first move is 0; every right answer earns one more move, and each move that
// ends starts the next earned one (2, 3, 4, ...), or repeats the current one while none is earned.
#pragma once

#include <cstdint>

#include "stage/performer.h"

namespace Dance {

class GameManager;

class Character final : public stage::Performer<Character, GameManager> {
 public:
  // The end of a dance move (and the start of the performance): the next earned move starts, or
  // the performer wins once every arrow has been judged.
  void NextAnim();
  void GameWin();
  void Win() override;
  void Lose() override;

  // The dance number last given to the animator.
  std::uint8_t counter() const { return _counter; }

  static void Reflect(engine::TypeBuilder<Character>& t);

 private:
  // The dancing stops at the end of the performance.
  void StopDancing();

  std::uint8_t _counter = 0;
};

}  // namespace Dance
