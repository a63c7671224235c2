/*
 * Builds the row of arrows for a performance and takes it away at the end. OnPrepare clones the
 * template under the bar and fills `directions`, then schedules ReleaseBar by the name that
 * Reflect registers. ReleaseBar removes the layout one second later, and a win or a loss hides the
 * bar's parent with everything in it.
 */
#include "minigames/dance/game_manager.h"

#include "minigames/dance/character.h"
#include "minigames/dance/direction.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "stage/performance_reflect.h"

namespace Dance {

void GameManager::IncrementAvailableAnimCount() {
  // Stops at 255, the most a std::uint8_t holds; one more step would wrap the count to 0.
  if (availableAnimationCount < 255) ++availableAnimationCount;
}

void GameManager::OnPrepare() {
  if (!direction || !bar) return;
  engine::Engine& e = gameObject()->engine();
  for (int i = 0; i < directionCount; ++i) {
    engine::GameObject* copy = e.Instantiate(*direction, bar->gameObject());
    // A copy that is null or carries no Direction is skipped, so `directions` can end up shorter
    // than directionCount.
    if (!copy) continue;
    if (auto* arrow = copy->GetComponent<Direction>()) directions.push_back(arrow);
  }
  // The row lays the arrows out side by side; from then on they move on their own.
  Invoke("ReleaseBar", 1.0f);
}

void GameManager::ReleaseBar() {
  if (!bar) return;
  if (auto* row = bar->gameObject()->GetComponent<engine::ui::HorizontalLayoutGroup>()) {
    // Rebuild needs the layout group, so it has to come before Destroy.
    row->Rebuild();
    gameObject()->engine().Destroy(row);
  }
}

void GameManager::OnPerformanceStart() {
  if (character) character->NextAnim();
}

void GameManager::OnWin() {
  if (barParent) barParent->SetActive(false);
}

void GameManager::OnLose() {
  if (barParent) barParent->SetActive(false);
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  ReflectPerformance(t, [](engine::TypeBuilder<GameManager>& b) {
    b.Field("availableAnimationCount", &GameManager::availableAnimationCount)
        .Field("currentAnimationCount", &GameManager::currentAnimationCount)
        .Field("directionCount", &GameManager::directionCount)
        .State("directions", &GameManager::directions)
        .Field("maxSpeed", &GameManager::maxSpeed)
        .Field("direction", &GameManager::direction)
        .Field("bar", &GameManager::bar)
        .Field("barParent", &GameManager::barParent)
        .Method("IncrementAvailableAnimCount", &GameManager::IncrementAvailableAnimCount)
        .Method("ReleaseBar", &GameManager::ReleaseBar);
  });
}

}  // namespace Dance
