// The knife thrower: walks to its mark and turns to the board (the shared walk-in), then throws in
// the rhythm of the looping "throw" clip, whose events call CreateKnife (a knife in the hand),
// CreateAim (a marker on the board) and ThrowKnife (the knife flies to the marker). Each acts only
// while the performance runs; ThrowKnife only while knives are left. The knife in the hand follows
// the right hand of the clip (its track through the clip sampled once). Win and lose put away a knife still in the hand and turn the thrower
// to the audience at once. Its animator has the states "walk", "Idle1", "throw", "win1".."win3"
// and "lose" and the triggers "Idle1" and "throw"; "win1" calls CreateTrophy.
#pragma once

#include <memory>

#include "stage/performer.h"

namespace engine {
class GameObject;
}

class Target;

namespace Knife {

class GameManager;
class KnifePrefab;

class Character final : public stage::Performer<Character, GameManager> {
 public:
  static constexpr float kWinTurn = 216;  // the world turn of the bows: towards the audience

  engine::GameObject* knifePos = nullptr;  // the hand point each new knife is held at
  ::Target* target = nullptr;              // the board

  void CreateKnife();
  void CreateAim();
  void ThrowKnife();
  void Win() override;
  void Lose() override;
  void Update(float dt) override;

  // The knife in the hand, or null.
  KnifePrefab* knifeInHand() const;

  static void Reflect(engine::TypeBuilder<Character>& t);

 private:
  // Puts knifePos where the throw clip has the right hand now.
  void FollowHand();
  // The knife in the hand goes (at the bows).
  void PutAwayKnife();

  KnifePrefab* currentKnifePrefab = nullptr;
  std::weak_ptr<const void> knifeLife_;
};

}  // namespace Knife
