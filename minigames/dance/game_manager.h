// The Dance performance: arrows scroll from right to left through the hit circle and the player
// swipes the way each one points while it is inside. A right swipe earns the performer a further
// dance move; a wrong swipe, or an arrow that leaves unanswered, is a mistake.
//
// The start is split: GameStart (after gameStartDelay) lays the arrows out in the bar and starts
// the music; the performance itself starts when the first arrow reaches the circle (StartGame).
// There is no end of time: the performer wins when every arrow has been judged and the current
// dance move ends. Win or loss hides the bar with its arrows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "stage/jury.h"
#include "stage/performance.h"

namespace engine::ui {
class RectTransform;
}

namespace Dance {

class Character;
class Direction;
class GameManager;
using Jury = stage::Jury<GameManager>;

class GameManager final : public stage::Performance<GameManager, Character, Jury> {
 public:
  static constexpr stage::MiniGame kMiniGame = stage::MiniGame::Dance;

  std::uint8_t availableAnimationCount = 1;  // dance moves earned: 1 plus one per right answer
  std::uint8_t currentAnimationCount = 1;    // dance moves started
  std::uint8_t directionCount = 0;           // arrows in the performance
  std::vector<Direction*> directions;        // the arrows not yet judged
  float maxSpeed = 0;                        // arrow speed, interface units per physics step
  std::shared_ptr<engine::Prefab> direction;  // the arrow template
  engine::ui::RectTransform* bar = nullptr;   // the row the arrows are laid out in
  engine::GameObject* barParent = nullptr;    // holds the bar; hidden at the end

  // For animation events: one more dance move earned.
  void IncrementAvailableAnimCount();
  // The bar's row layout lets go of the arrows (1 s after they were laid out).
  void ReleaseBar();

  static void Reflect(engine::TypeBuilder<GameManager>& t);

 protected:
  void OnPrepare() override;
  void OnPerformanceStart() override;
  void OnWin() override;
  void OnLose() override;
};

}  // namespace Dance
