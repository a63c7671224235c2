// The Piano performance: the shared performance (stage/performance.h) with the keyboard as its
// mechanics. The performer sits down at the piano; at the start the keyboard begins lighting keys
// and the performer begins the song on its own audio source. A mistake detunes the song before it
// is counted; a win or a loss hides the keyboard.
#pragma once

#include "platform/core/math.h"
#include "stage/jury.h"
#include "stage/performance.h"

namespace engine {
class MeshRenderer;
}

namespace Piano {

class Character;
class GameManager;
class PianoKeyManager;
using Jury = stage::Jury<GameManager>;

class GameManager final : public stage::Performance<GameManager, Character, Jury> {
 public:
  static constexpr stage::MiniGame kMiniGame = stage::MiniGame::Piano;

  // The stage furniture, coloured when the stage is dressed.
  engine::Color pianoColor;
  engine::MeshRenderer* piano = nullptr;
  engine::Color stoolColor;
  engine::MeshRenderer* stool = nullptr;
  engine::Color chairColor;
  engine::MeshRenderer* chair = nullptr;
  // Kept for the scene data; the detuned song is put right by the next lit key instead.
  float failSecond = 2.0f;
  Piano::PianoKeyManager* pianoKeyManager = nullptr;

  static void Reflect(engine::TypeBuilder<GameManager>& t);

 protected:
  void OnCreated() override;
  void OnPerformanceStart() override;
  void BeforeMistake() override;
  void OnWin() override;
  void OnLose() override;

 private:
  void HideKeyboard();
};

}  // namespace Piano
