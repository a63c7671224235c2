#include "minigames/knife/tutorial.h"

#include "platform/animate/animate.h"
#include "platform/ui/rect_transform.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"

namespace Knife {

void Tutorial::Awake() {
  if (SceneControl::instance && LevelManager::GetLevel() > SceneControl::instance->ModCount) {
    Destroy();
    return;
  }
  RememberHome();
}

void Tutorial::Start() {
  MoveHand();
}

void Tutorial::MoveHand() {
  if (gone()) return;
  if (repeatCount >= 2) {
    Destroy();
    return;
  }
  engine::ui::RectTransform* r = handRect();
  if (!r) return;
  ++repeatCount;
  const engine::Vec2 first = home();
  engine::animate::AnchoredPosition(r, first + engine::Vec2{kSwipe, 0}, kSeconds).OnComplete([this, r, first] {
    r->anchoredPosition = first;
    engine::animate::AnchoredPosition(r, first - engine::Vec2{kSwipe, 0}, kSeconds).OnComplete([this, r, first] {
      r->anchoredPosition = first;
      MoveHand();
    });
  });
}

void Tutorial::Reflect(engine::TypeBuilder<Tutorial>& t) {
  ReflectHint(t);
  t.Method("MoveHand", &Tutorial::MoveHand);
}

}  // namespace Knife
