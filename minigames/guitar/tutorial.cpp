#include "minigames/guitar/tutorial.h"

#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "scenes/progress_store.h"

namespace Guitar {
namespace {

engine::ui::RectTransform* RectOf(engine::GameObject* o) {
  return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

void Tutorial::Awake() {
  if (LevelManager::GetLevel() >= 5) {
    Destroy();
    return;
  }
  if (engine::ui::RectTransform* r = RectOf(hand))
    firstPos = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
}

void Tutorial::Start() {
  if (!gone_) MoveHand();
}

void Tutorial::MoveHand() {
  if (gone_) return;
  if (repeatCount >= 2) {
    Destroy();
    return;
  }
  ++repeatCount;
  // Down the screen and back, then up and back.
  Slide(-150, false);
}

void Tutorial::Slide(float by, bool last) {
  engine::ui::RectTransform* r = RectOf(hand);
  if (!r) return;
  engine::animate::AnchoredPosition(r, {0, by}, 1.0f).SetRelative().OnComplete([this, last] {
    PutBack();
    if (last)
      MoveHand();
    else
      Slide(150, true);
  });
}

void Tutorial::PutBack() {
  if (engine::ui::RectTransform* r = RectOf(hand)) r->anchoredPosition = {firstPos.x, firstPos.y};
}

void Tutorial::Destroy() {
  if (gone_) return;
  gone_ = true;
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

}  // namespace Guitar
