/*
 * Passes the performance's callbacks on to the keyboard and the performer. The start sets both
 * going, a mistake goes to the performer's song, and either ending switches the keyboard off. A
 * null reference skips the step that needs it and leaves the rest to run.
 */
#include "minigames/piano/game_manager.h"

#include "minigames/piano/character.h"
#include "minigames/piano/piano_key_manager.h"
#include "platform/components/renderers.h"
#include "stage/performance_reflect.h"

namespace Piano {

void GameManager::OnCreated() {
  if (piano) piano->material.color = pianoColor;
  if (stool) stool->material.color = stoolColor;
  if (chair) chair->material.color = chairColor;
}

void GameManager::OnPerformanceStart() {
  if (pianoKeyManager) pianoKeyManager->Play();
  if (character) character->Play();
}

void GameManager::BeforeMistake() {
  if (character) character->PitchDisrupt();
}

// The keyboard also switches itself off late in the performance, in its CancelInvoke; this covers
// a win or loss that comes sooner.
void GameManager::HideKeyboard() {
  if (pianoKeyManager) pianoKeyManager->gameObject()->SetActive(false);
}

void GameManager::OnWin() { HideKeyboard(); }
void GameManager::OnLose() { HideKeyboard(); }

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  ReflectPerformance(t, [](engine::TypeBuilder<GameManager>& b) {
    b.Field("pianoColor", &GameManager::pianoColor)
        .Field("piano", &GameManager::piano)
        .Field("stoolColor", &GameManager::stoolColor)
        .Field("stool", &GameManager::stool)
        .Field("chairColor", &GameManager::chairColor)
        .Field("chair", &GameManager::chair)
        .Field("failSecond", &GameManager::failSecond)
        .Field("pianoKeyManager", &GameManager::pianoKeyManager);
  });
}

}  // namespace Piano
