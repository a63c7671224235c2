// The Boxing performance: the shared performance (stage/performance.h) with the punching bag and
// the button row as its mechanics. The row starts the first punch when the performance starts; a
// win or a loss hides the row and lets the bag come to rest. Every counted mistake ends with the
// bag knocking into the performer (Character::GetFall). Mistakes are reported by the bag when its
// miss timer runs out.
#pragma once

#include "stage/jury.h"
#include "stage/performance.h"

namespace Boxing {

class BoxBag;
class Character;
class GameManager;
class MiniGame;
using Jury = stage::Jury<GameManager>;

class GameManager final : public stage::Performance<GameManager, Character, Jury> {
 public:
  static constexpr stage::MiniGame kMiniGame = stage::MiniGame::Boxing;

  MiniGame* miniGame = nullptr;

  static void Reflect(engine::TypeBuilder<GameManager>& t);

 protected:
  void OnPerformanceStart() override;
  void AfterMistake() override;
  void OnWin() override;
  void OnLose() override;

 private:
  void EndMechanics();
};

}  // namespace Boxing
