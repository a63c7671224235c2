/*
 * Plays a hand demonstration as a chain: MoveHand starts a round, Stroke runs one tween and its
 * completion calls the next Stroke, and past the last stroke control returns to MoveHand. Destroy
 * ends the chain, and gone_ makes later calls do nothing.
 */
#include "stage/swipe_tutorial.h"

#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "scenes/progress_store.h"
#include "platform/core/reflect.h"

namespace stage {
namespace {

engine::ui::RectTransform* RectOf(engine::GameObject* o) {
  return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

void SwipeTutorial::Awake() {
  if (!ShowsOn(LevelManager::GetLevel())) {
    Destroy();
    return;
  }
  if (engine::ui::RectTransform* r = RectOf(hand)) firstPos = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
}

void SwipeTutorial::Start() {
  MoveHand();
}

void SwipeTutorial::MoveHand() {
  // Start may still run after Awake has removed the overlay.
  if (gone_) return;
  // With two rounds the first two calls play strokes and the third removes the overlay.
  if (repeatCount >= rounds_) {
    Destroy();
    return;
  }
  ++repeatCount;
  Stroke(0);
}

void SwipeTutorial::Stroke(std::size_t index) {
  engine::ui::RectTransform* r = RectOf(hand);
  if (gone_ || !r) return;
  // Strokes are relative, so the hand goes home first. With {0, -150} then {0, 150} the second
  // ends 150 above rest, not back at rest. The step past the last stroke also resets it.
  r->anchoredPosition = {firstPos.x, firstPos.y};
  if (index >= strokes_.size()) {
    MoveHand();
    return;
  }
  engine::animate::AnchoredPosition(r, strokes_[index], strokeSeconds_).SetRelative().OnComplete([this, index] {
    Stroke(index + 1);
  });
}

void SwipeTutorial::Destroy() {
  if (gone_) return;
  gone_ = true;
  // Stopping the tween keeps its completion from starting another stroke.
  if (engine::ui::RectTransform* r = RectOf(hand)) engine::animate::KillTweens(r);
  gameObject()->engine().Destroy(gameObject());
}

void SwipeTutorial::Reflect(engine::TypeBuilder<SwipeTutorial>& t) {
  t.Field("hand", &SwipeTutorial::hand)
      .State("firstPos", &SwipeTutorial::firstPos)
      .State("repeatCount", &SwipeTutorial::repeatCount)
      .Method("MoveHand", &SwipeTutorial::MoveHand)
      .Method("Destroy", &SwipeTutorial::Destroy);
}

}  // namespace stage
