// The Sing performance: the shared performance (stage/performance.h) with the note-card dispenser
// as its mechanics. The performer sings, the dancers dance and the dispenser deals a card every
// few seconds from the start; each mistake puts the song out of tune for `failSecond` seconds
// before the heart or the jury's cross. A win hides the dispenser, a loss also stops it.
#pragma once

#include <cstdint>

#include "stage/jury.h"
#include "stage/performance.h"

namespace Sing {

class Character;
class GameManager;
class TargetManager;
using Jury = stage::Jury<GameManager>;

class GameManager final : public stage::Performance<GameManager, Character, Jury> {
 public:
  static constexpr stage::MiniGame kMiniGame = stage::MiniGame::Sing;

  std::uint8_t failSecond = 2;  // seconds the song stays out of tune after a mistake
  TargetManager* targetManager = nullptr;

  static void Reflect(engine::TypeBuilder<GameManager>& t);

 protected:
  void OnCreated() override;
  void OnPerformanceStart() override;
  void BeforeMistake() override;
  void OnWin() override;
  void OnLose() override;
};

}  // namespace Sing
