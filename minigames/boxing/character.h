// The Boxing performer: walks up to the bag (the shared walk-in, then a turn to face it), punches
// it by trigger ("boxing" + a number never used twice in a row), and takes the bag's blow when a
// swing goes unanswered. The punch clips call Hit at the moment the fist meets the bag.
//
// Its animator has the states "walk", "Idle" (the guard), "boxing1".."boxing3", "hit",
// "win1".."win3" and "lose", and the triggers "Idle" (walk-in done) and "boxing1".."boxing3".
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/assets.h"
#include "stage/performer.h"

namespace engine {
class AudioSource;
}

namespace Boxing {

class BoxBag;
class GameManager;

class Character final : public stage::Performer<Character, GameManager> {
 public:
  float animSpeed = 1;  // playback speed of the animator while a punch plays
  BoxBag* boxBag = nullptr;
  // Punch numbers are drawn from minTrigger to maxTrigger - 1.
  std::uint8_t minTrigger = 1;
  std::uint8_t maxTrigger = 4;
  // Felt when the bag knocks into the performer: a smack and a burst of stars round the head.
  engine::AudioSource* hitAudio = nullptr;
  std::shared_ptr<engine::Prefab> hitEffect;
  engine::Vec3 hitEffectOffset{0, 1.65f, 0};  // where the stars burst, in the performer's units

  // A punch: the next trigger, at the punch speed. Nothing once the performance has ended.
  void PlayAnim();
  // The fist meets the bag (an event of every punch clip).
  void Hit();
  // The bag gets through: the performer is knocked back and punches again 0.5 s later, or, at
  // the third mistake, goes down.
  void GetFall();
  // Faces the audience and bows.
  void Win() override;
  void Lose() override;

  // The punch number to draw next, given the previous one (0: none) and a uniform draw source:
  // never the previous number while the range holds two or more; a range of one number repeats
  // it, an empty range gives minTrigger.
  template <class Draw>
  static std::uint8_t NextTrigger(std::uint8_t min, std::uint8_t max, std::uint8_t previous,
                                  Draw draw) {
    if (max <= min + 1) return min;
    std::uint8_t n = static_cast<std::uint8_t>(draw(min, max));
    while (previous != 0 && n == previous) n = static_cast<std::uint8_t>(draw(min, max));
    return n;
  }

  std::uint8_t lastTrigger() const { return beforeBoxingNumber; }

  static void Reflect(engine::TypeBuilder<Character>& t);

 private:
  std::uint8_t beforeBoxingNumber = 0;  // the punch number used last; 0: none yet
};

}  // namespace Boxing
