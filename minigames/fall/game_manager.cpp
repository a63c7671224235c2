/*
 * Ties the shared performance's start, win and loss to Fall's scene objects, with both outcomes
 * ending in the same shutdown.
 */
#include "minigames/fall/game_manager.h"

#include "minigames/fall/character.h"
#include "minigames/fall/fan_settings.h"
#include "stage/performance_reflect.h"
#include "stage/slider_control.h"

namespace Fall {

void GameManager::OnPerformanceStart() {
  if (!character) return;
  character->GoUpOrDown();
  character->NewPos();
}

void GameManager::OnWin() {
  EndOfAct();
}

void GameManager::OnLose() {
  EndOfAct();
}

void GameManager::EndOfAct() {
  // Despite its name, SetVisible leaves the slider's object inactive here, which takes the control
  // away once the act is over.
  if (SliderControl::instance) SliderControl::instance->SetVisible();
  if (fanSettings) fanSettings->FanStop();
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  ReflectPerformance(t, [](engine::TypeBuilder<GameManager>& b) {
    b.Field("fanSettings", &GameManager::fanSettings);
  });
}

}  // namespace Fall
