/*
 * Finds the hint's hand, stores its resting place and takes the hint away once.
 */
#include "stage/swipe_hint.h"

#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"

namespace stage {

engine::ui::RectTransform* SwipeHint::handRect() const {
  return hand ? hand->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void SwipeHint::RememberHome() {
  if (engine::ui::RectTransform* r = handRect()) firstPos = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
}

void SwipeHint::Destroy() {
  if (gone_) return;
  // Set before the removal, so a second call returns at the top.
  gone_ = true;
  // The tweens are stopped while the hand's rectangle can still be reached.
  if (engine::ui::RectTransform* r = handRect()) engine::animate::KillTweens(r);
  gameObject()->engine().Destroy(gameObject());
}

}  // namespace stage
