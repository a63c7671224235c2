// The Fall performance: the shared performance (stage/performance.h) with the performer riding
// the fan's air stream as its mechanics. The performance starts the performer bobbing and draws
// the first gust; a win or a loss hides the slider and stops the fan. Mistakes are reported by the
// performer as it falls (Character::Fail).
#pragma once

#include "stage/jury.h"
#include "stage/performance.h"

class FanSettings;

namespace Fall {

class Character;
class GameManager;
using Jury = stage::Jury<GameManager>;

class GameManager final : public stage::Performance<GameManager, Character, Jury> {
 public:
  static constexpr stage::MiniGame kMiniGame = stage::MiniGame::Fall;

  ::FanSettings* fanSettings = nullptr;

  static void Reflect(engine::TypeBuilder<GameManager>& t);

 protected:
  void OnPerformanceStart() override;
  void OnWin() override;
  void OnLose() override;

 private:
  void EndOfAct();
};

}  // namespace Fall
