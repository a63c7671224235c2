// The Knife performance: the shared performance (stage/performance.h) with no timer. From the start
// the thrower throws in the rhythm of the looping "throw" clip at `animSpeed`; the clip's events
// put a knife in the hand, a marker on the board and let the knife go (Character). The knives left
// show in the knife canvas; the fireworks go off when a fifth of them are left and the lights
// start swinging at half, and the performance is won when the last knife has come to rest with at
// most two mistakes. Win and loss stop the music dead and hide the knife canvas.
#pragma once

#include <cstdint>
#include <memory>

#include "stage/jury.h"
#include "stage/performance.h"

namespace engine {
class AudioSource;
struct Prefab;
}  // namespace engine

class KnifeCanvas;

namespace Knife {

class Character;
class GameManager;
using Jury = stage::Jury<GameManager>;

class GameManager final : public stage::Performance<GameManager, Character, Jury> {
 public:
  static constexpr stage::MiniGame kMiniGame = stage::MiniGame::Knife;

  float animSpeed = 1;  // playback speed of the thrower's animator during the act
  ::KnifeCanvas* knifeCanvas = nullptr;
  std::shared_ptr<engine::Prefab> knifePrefab;
  engine::AudioSource* audioSourceKnife = nullptr;   // a knife sticking in the board
  engine::AudioSource* audioSourceSplash = nullptr;  // a knife hitting the figure
  std::uint8_t totalKnifeCount = 0;  // the knives of the act (KnifeCount when created)
  std::uint8_t KnifeCount = 10;      // knives not yet thrown
  float KnifeSpeed = 0.5f;           // seconds a knife flies

  // After each throw: fireworks and lights by the knives left, and the knife icons.
  void UpdateKnifeCanvas();

  // The knives between their throw and their rest (stuck, or stopped on the figure).
  int knivesInFlight() const { return inFlight_; }
  // A thrown knife has left the hand / has come to rest.
  void KnifeThrown() { ++inFlight_; }
  void KnifeAtRest();
  // The last knife has come to rest and none flies: the act is won with at most two mistakes.
  bool LastKnifeDown() const { return KnifeCount == 0 && inFlight_ == 0; }

  static void Reflect(engine::TypeBuilder<GameManager>& t);

 protected:
  void OnCreated() override;
  void OnSceneStart() override;
  void OnPerformanceStart() override;
  void OnWin() override;
  void OnLose() override;

 private:
  void HideKnifeCanvas();
  int inFlight_ = 0;
};

}  // namespace Knife
