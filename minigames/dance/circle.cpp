#include "minigames/dance/circle.h"

#include "minigames/dance/direction.h"
#include "minigames/dance/game_manager.h"
#include "platform/core/game_object.h"

namespace Dance {

void Circle::OnTriggerEnter(engine::GameObject& other) {
  if (other.tag != Direction::kTag || isAvailable) return;
  // The first arrow to arrive starts the performance, however long it took.
  if (!GameManager::isGameStart)
    if (GameManager* gm = GameManager::instance) gm->StartGame();
  _currentDirection = other.GetComponent<Direction>();
  // An arrow already judged (popping as it grows) waits for nothing.
  if (!_currentDirection || _currentDirection->judged()) return;
  if (_currentDirection != currentDirection) {
    currentDirection = _currentDirection;
    isAvailable = true;
  }
}

void Circle::OnTriggerExit(engine::GameObject& other) {
  if (other.tag != Direction::kTag) return;
  if (!isAvailable || !GameManager::isGameStart) return;
  Direction* leaving = other.GetComponent<Direction>();
  if (!leaving || leaving != currentDirection) return;
  // Left unanswered: a miss.
  isAvailable = false;
  leaving->SetColor(false);
}

void Circle::Reflect(engine::TypeBuilder<Circle>& t) {
  t.State("currentDirection", &Circle::currentDirection)
      .State("_currentDirection", &Circle::_currentDirection)
      .State("isAvailable", &Circle::isAvailable)
      .Method("SetAvailable", &Circle::SetAvailable);
}

}  // namespace Dance
