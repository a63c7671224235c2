#include "minigames/balance/game_manager.h"

#include "minigames/balance/glass.h"
#include "stage/slider_control.h"

namespace Balance {

void GameManager::OnPerformanceStart() {
  if (GlassParent) GlassParent->GameStart();
}

void GameManager::OnWin() {
  if (SliderControl::instance) SliderControl::instance->SetVisible();
  if (GlassParent) {
    GlassParent->SetEnabled(false);
    GlassParent->gameObject()->SetActive(false);
  }
}

void GameManager::OnLose() {
  if (SliderControl::instance) SliderControl::instance->SetVisible();
  if (!GlassParent) return;
  GlassParent->SetEnabled(false);
  // The performance no longer runs: these shatter without counting.
  const auto& glasses = GlassParent->glasses;
  for (size_t i = 3; i < glasses.size(); ++i)
    if (glasses[i] && !glasses[i]->isBroke) glasses[i]->SetBroke();
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  ReflectPerformance(t, [](engine::TypeBuilder<GameManager>& b) {
    b.Field("GlassParent", &GameManager::GlassParent);
  });
}

}  // namespace Balance
