// The Bounce performance: the shared performance (stage/performance.h) with the ball as its
// mechanics. The ball plays on from the walk-in on; the performance only decides whether a landing
// counts (Character::SetBall). Both ends hide the slider. A missed ball is the mistake.
#pragma once

#include "stage/jury.h"
#include "stage/performance.h"

namespace Bounce {

class Character;
class GameManager;
using Jury = stage::Jury<GameManager>;

class GameManager final : public stage::Performance<GameManager, Character, Jury> {
 public:
  static constexpr stage::MiniGame kMiniGame = stage::MiniGame::Bounce;

  // The largest sideways distance between the landing ball and the performer's kick that still
  // counts as caught.
  float posDis = 0.5f;
  // How far a bounce rises above the ball, drawn anew for every bounce.
  float minY = 0;
  float maxY = 0;

  static void Reflect(engine::TypeBuilder<GameManager>& t);

 protected:
  void OnWin() override;
  void OnLose() override;
};

}  // namespace Bounce
