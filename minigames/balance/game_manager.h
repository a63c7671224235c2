// The Balance performance: the shared performance (stage/performance.h) with the tray as its
// mechanics. The tray starts with the performance; a win hides the slider and the tray with its
// glasses, a loss hides the slider, stops the tray and shatters every glass from index 3 on.
// Mistakes are reported by the glasses as they shatter.
#pragma once

#include <vector>

#include "stage/jury.h"
#include "stage/performance.h"

namespace Balance {

class Character;
class GameManager;
class GlassParent;
using Jury = stage::Jury<GameManager>;

class GameManager final : public stage::Performance<GameManager, Character, Jury> {
 public:
  static constexpr stage::MiniGame kMiniGame = stage::MiniGame::Balance;

  Balance::GlassParent* GlassParent = nullptr;
  // Where this stage's fireworks burst (world positions): the scene controller's effects are moved
  // there when the stage is dressed. Empty: they stay where they are.
  std::vector<engine::Vec3> fireworkSpots;

  static void Reflect(engine::TypeBuilder<GameManager>& t);

 protected:
  void OnCreated() override;
  void OnPerformanceStart() override;
  void OnWin() override;
  void OnLose() override;
};

}  // namespace Balance
