/*
 * Decides by counts when the act's events happen. The total is copied once at creation, and each
 * update compares KnifeCount with it to start the fireworks and the lights. The knives in the air
 * are counted apart from the knives left, because a win has to wait until both are zero. Either
 * ending hides the knife canvas.
 */
#include "minigames/knife/game_manager.h"

#include "minigames/knife/character.h"
#include "minigames/knife/knife_canvas.h"
#include "platform/anim/animator.h"
#include "platform/core/reflect.h"
#include "stage/performance_reflect.h"

namespace Knife {

void GameManager::OnCreated() {
  totalKnifeCount = KnifeCount;
}

void GameManager::OnSceneStart() {
  if (knifeCanvas) knifeCanvas->CreateKnife(KnifeCount);
}

void GameManager::OnPerformanceStart() {
  if (!character || !character->animator) return;
  character->animator->speed = animSpeed;
  character->animator->SetTrigger("throw");
}

void GameManager::UpdateKnifeCanvas() {
  const int t = totalKnifeCount, k = KnifeCount;
  // The product is cut to a whole number and must match exactly: of 10 knives, fireworks start at
  // 2 left and lights at 5. With fewer than 5 knives the fireworks wait for 0.
  if (k == static_cast<int>(t * 0.2f)) StartFirework();
  if (k == static_cast<int>(t * 0.5f)) StartSceneLight();
  if (knifeCanvas) knifeCanvas->UpdateKnife(KnifeCount);
}

void GameManager::KnifeAtRest() {
  // Stays at zero or above, since LastKnifeDown tests for exactly zero.
  if (inFlight_ > 0) --inFlight_;
}

void GameManager::HideKnifeCanvas() {
  if (knifeCanvas) knifeCanvas->gameObject()->SetActive(false);
}

void GameManager::OnWin() {
  HideKnifeCanvas();
}

void GameManager::OnLose() {
  HideKnifeCanvas();
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  ReflectPerformance(t, [](engine::TypeBuilder<GameManager>& b) {
    b.Field("animSpeed", &GameManager::animSpeed)
        .Field("knifeCanvas", &GameManager::knifeCanvas)
        .Field("knifePrefab", &GameManager::knifePrefab)
        .Field("audioSourceKnife", &GameManager::audioSourceKnife)
        .Field("audioSourceSplash", &GameManager::audioSourceSplash)
        .State("totalKnifeCount", &GameManager::totalKnifeCount)
        .Field("KnifeCount", &GameManager::KnifeCount)
        .Field("KnifeSpeed", &GameManager::KnifeSpeed)
        .Getter("knivesInFlight", [](const GameManager& g) { return g.knivesInFlight(); })
        .Method("UpdateKnifeCanvas", &GameManager::UpdateKnifeCanvas);
  });
}

}  // namespace Knife
