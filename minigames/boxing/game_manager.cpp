#include "minigames/boxing/game_manager.h"

#include "minigames/boxing/box_bag.h"
#include "minigames/boxing/character.h"
#include "minigames/boxing/mini_game.h"
#include "stage/performance_reflect.h"

namespace Boxing {

void GameManager::OnPerformanceStart() {
  if (miniGame) miniGame->GameStart();
}

void GameManager::AfterMistake() {
  // The bag gets through: it knocks into the performer (or floors them at the third mistake).
  if (character) character->GetFall();
}

void GameManager::OnWin() {
  EndMechanics();
}

void GameManager::OnLose() {
  EndMechanics();
}

void GameManager::EndMechanics() {
  if (miniGame) miniGame->SetVisible();
  // No swing is answered any more: the bag comes to rest instead of swinging through the bow.
  if (character && character->boxBag) character->boxBag->Settle();
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  ReflectPerformance(t, [](engine::TypeBuilder<GameManager>& b) {
    b.Field("miniGame", &GameManager::miniGame);
  });
}

}  // namespace Boxing
