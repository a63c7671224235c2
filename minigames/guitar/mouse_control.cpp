#include "minigames/guitar/mouse_control.h"

#include "minigames/guitar/arrow.h"
#include "minigames/guitar/game_manager.h"
#include "minigames/guitar/mini_game.h"
#include "platform/core/engine.h"

namespace Guitar {

void MouseControl::MouseDown() {
  firstPos = gameObject()->engine().input().mousePosition();
}

void MouseControl::MouseUp() {
  // Swipes outside the performance, before the first arrow or on an answered one are ignored; so
  // are those after the arrows have stopped: the panel is gone and its last arrow with it.
  if (!GameManager::isGameStart || !miniGame || !miniGame->arrow || miniGame->locked) return;
  const Arrow& arrow = *miniGame->arrow;
  if (arrow.isClick || !arrow.isAvailable) return;
  lastPos = gameObject()->engine().input().mousePosition();
  distancePos = firstPos - lastPos;
  currentDir = ToDir(stage::JudgeSwipe(firstPos, lastPos, distance, stage::SwipeAxes::kVertical,
                                       ToSwipeDir(currentDir)));
  firstPos = lastPos;
  CheckControl();
}

void MouseControl::CheckControl() {
  if (!miniGame) return;
  currentDirection = miniGame->currentDirection;
  miniGame->CheckArrow(currentDir == currentDirection);
}

void MouseControl::Reflect(engine::TypeBuilder<MouseControl>& t) {
  t.Field("miniGame", &MouseControl::miniGame)
      .State("firstPos", &MouseControl::firstPos)
      .State("lastPos", &MouseControl::lastPos)
      .State("distancePos", &MouseControl::distancePos)
      .Field("distance", &MouseControl::distance)
      .State("currentDir", &MouseControl::currentDir)
      .State("currentDirection", &MouseControl::currentDirection)
      .Method("MouseDown", &MouseControl::MouseDown)
      .Method("MouseUp", &MouseControl::MouseUp)
      .Method("CheckControl", &MouseControl::CheckControl);
}

}  // namespace Guitar
