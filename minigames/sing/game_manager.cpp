/*
 * Passes the stages of the shared performance on to the singer and the card dispenser, skipping
 * either one that is not set.
 */
#include "minigames/sing/game_manager.h"

#include "minigames/sing/character.h"
#include "minigames/sing/target_manager.h"
#include "photo/screen_recorder.h"
#include "stage/performance_reflect.h"

namespace Sing {

void GameManager::OnCreated() {
  // The recorder films the stage through this scene's camera.
  if (ScreenRecorder::instance) ScreenRecorder::instance->Camera = Camera;
}

// Both are started in the same call, so the singer's delays count from the moment the dispenser
// starts.
void GameManager::OnPerformanceStart() {
  if (character) character->Play();
  if (targetManager) targetManager->Play();
}

void GameManager::BeforeMistake() {
  if (character) character->PitchDisrupt();
}

void GameManager::OnWin() {
  if (targetManager) targetManager->gameObject()->SetActive(false);
}

// The component is disabled as well as its object, so activating the object again would not by
// itself enable it.
void GameManager::OnLose() {
  if (!targetManager) return;
  targetManager->SetEnabled(false);
  targetManager->gameObject()->SetActive(false);
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  ReflectPerformance(t, [](engine::TypeBuilder<GameManager>& b) {
    b.Field("failSecond", &GameManager::failSecond).Field("targetManager", &GameManager::targetManager);
  });
}

}  // namespace Sing
