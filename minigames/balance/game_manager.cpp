#include "minigames/balance/game_manager.h"

#include "minigames/balance/character.h"
#include "minigames/balance/glass.h"
#include "minigames/balance/glass_parent.h"
#include "platform/animate/animate.h"
#include "platform/components/particle_system.h"
#include "scenes/scene_control.h"
#include "stage/performance_reflect.h"
#include "stage/slider_control.h"

namespace Balance {

void GameManager::OnCreated() {
  // The fireworks belong to the scene controller and outlive the scene; each stage says where on
  // it they go off.
  SceneControl* sc = sceneControl();
  if (!sc) return;
  engine::ParticleSystem* effects[] = {sc->FireworkEffect1, sc->FireworkEffect2};
  for (size_t i = 0; i < fireworkSpots.size() && i < 2; ++i)
    if (effects[i]) effects[i]->transform().SetPosition(fireworkSpots[i]);
}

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
  // The tray slips from the performer's hands as she slumps, and lands flat on the floor.
  engine::GameObject* tray = GlassParent->gameObject();
  engine::Vec3 down = tray->transform().position();
  down.y = 0.05f;
  engine::animate::Move(tray, down, 0.45f).SetEase(engine::Ease::InQuad);
  engine::animate::LocalRotate(tray, {0, 0, 0}, 0.45f);
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  ReflectPerformance(t, [](engine::TypeBuilder<GameManager>& b) {
    b.Field("GlassParent", &GameManager::GlassParent)
        .Field("fireworkSpots", &GameManager::fireworkSpots);
  });
}

}  // namespace Balance
