/*
 * Fills in the shared performance's hooks: the start goes out to panel and performer, the panel's
 * Fail calls come back as mistakes, and both outcomes share one shutdown.
 */
#include "minigames/guitar/game_manager.h"

#include "minigames/guitar/character.h"
#include "minigames/guitar/mini_game.h"
#include "stage/performance_reflect.h"

namespace Guitar {

void GameManager::OnPerformanceStart() {
  if (miniGame) miniGame->Play();
  if (character) character->Play();
}

void GameManager::BeforeMistake() {
  // Heard in both modes, even when no jury member is left to cross out.
  if (character) character->PitchDisrupt();
}

void GameManager::HidePanel() {
  if (!miniGame) return;
  // The panel's own timer may have hidden the object already; disabling the component as well
  // keeps it off if the object is shown again.
  miniGame->SetEnabled(false);
  miniGame->gameObject()->SetActive(false);
}

void GameManager::OnWin() {
  HidePanel();
}

void GameManager::OnLose() {
  HidePanel();
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  ReflectPerformance(t, [](engine::TypeBuilder<GameManager>& b) {
    b.Field("failSecond", &GameManager::failSecond).Field("miniGame", &GameManager::miniGame);
  });
}

}  // namespace Guitar
