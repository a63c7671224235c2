#include "minigames/bounce/game_manager.h"

#include "minigames/bounce/character.h"
#include "stage/performance_reflect.h"
#include "stage/slider_control.h"

namespace Bounce {
namespace {
// The steering slider goes with the performance; a ball in flight lands where it will.
void HideSlider() {
  if (SliderControl::instance) SliderControl::instance->SetVisible();
}
}  // namespace

void GameManager::OnWin() {
  HideSlider();
}

void GameManager::OnLose() {
  HideSlider();
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  ReflectPerformance(t, [](engine::TypeBuilder<GameManager>& b) {
    b.Field("posDis", &GameManager::posDis).Field("minY", &GameManager::minY).Field("maxY", &GameManager::maxY);
  });
}

}  // namespace Bounce
