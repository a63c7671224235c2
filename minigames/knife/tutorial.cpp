#include "minigames/knife/tutorial.h"

#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"

namespace Knife {

namespace {
engine::ui::RectTransform* RectOf(engine::GameObject* o) {
  return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
}
}  // namespace

void Tutorial::Awake() {
  if (SceneControl::instance && LevelManager::GetLevel() > SceneControl::instance->ModCount) {
    Destroy();
    return;
  }
  if (engine::ui::RectTransform* r = RectOf(hand)) firstPos = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
}

void Tutorial::Start() {
  MoveHand();
}

void Tutorial::MoveHand() {
  if (repeatCount >= 2) {
    Destroy();
    return;
  }
  engine::ui::RectTransform* r = RectOf(hand);
  if (!r) return;
  ++repeatCount;
  const engine::Vec2 first{firstPos.x, firstPos.y};
  engine::animate::AnchoredPosition(r, first + engine::Vec2{kSwipe, 0}, kSeconds).OnComplete([this, r, first] {
    r->anchoredPosition = first;
    engine::animate::AnchoredPosition(r, first - engine::Vec2{kSwipe, 0}, kSeconds).OnComplete([this, r, first] {
      r->anchoredPosition = first;
      MoveHand();
    });
  });
}

void Tutorial::Destroy() {
  if (engine::ui::RectTransform* r = RectOf(hand)) engine::animate::KillTweens(r);
  gameObject()->engine().Destroy(gameObject());
}

void Tutorial::Reflect(engine::TypeBuilder<Tutorial>& t) {
  t.Field("hand", &Tutorial::hand)
      .State("firstPos", &Tutorial::firstPos)
      .State("repeatCount", &Tutorial::repeatCount)
      .Method("MoveHand", &Tutorial::MoveHand)
      .Method("Destroy", &Tutorial::Destroy);
}

}  // namespace Knife
