// The Guitar performance: the shared performance (stage/performance.h) with the arrow panel as its
// mechanics. The start ("StartGame") sets the panel drawing arrows and the performer playing; every
// counted mistake first detunes the song; a win or a loss switches the panel off and hides it.
#pragma once

#include "stage/jury.h"
#include "stage/performance.h"

namespace Guitar {

class Character;
class GameManager;
class MiniGame;
using Jury = stage::Jury<GameManager>;

class GameManager final : public stage::Performance<GameManager, Character, Jury> {
 public:
  static constexpr stage::MiniGame kMiniGame = stage::MiniGame::Guitar;

  float failSecond = 2.0f;  // seconds the song stays detuned after a mistake
  MiniGame* miniGame = nullptr;

  static void Reflect(engine::TypeBuilder<GameManager>& t);

 protected:
  void OnPerformanceStart() override;
  void BeforeMistake() override;
  void OnWin() override;
  void OnLose() override;

 private:
  void HidePanel();
};

}  // namespace Guitar
