/*
 * Plays a swipe demonstration as a chain of tweens. Start enters MoveHand, which runs Stroke from
 * index 0; each finished tween starts the next stroke, and the last returns to MoveHand, whose
 * second call destroys the object. The gone_ flag ends every later step.
 */
#include "minigames/dance/tutorial.h"

#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "scenes/progress_store.h"
#include "platform/core/reflect.h"

namespace Dance {
namespace {
// The hand's strokes from where it rests: a swipe right, down, left and up (canvas units, y up).
constexpr engine::Vec2 kStrokes[] = {{150, 0}, {0, -150}, {-150, 0}, {0, 150}};
constexpr int kStrokeCount = 4;

engine::ui::RectTransform* RectOf(engine::GameObject* o) {
  return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
}
}  // namespace

void Tutorial::Awake() {
  if (LevelManager::GetLevel() >= 5) {
    Destroy();
    return;
  }
  // The rest position must be stored before Start, since each stroke begins from it.
  if (auto* rect = RectOf(hand)) firstPos = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
}

void Tutorial::Start() {
  MoveHand();
}

void Tutorial::MoveHand() {
  if (gone_) return;
  // Zero only on the first call, so the call after the last stroke ends the demonstration.
  if (repeatCount != 0) {
    Destroy();
    return;
  }
  repeatCount = 1;
  Stroke(0);
}

void Tutorial::Stroke(int index) {
  engine::ui::RectTransform* rect = RectOf(hand);
  if (gone_ || !rect) return;
  const engine::Vec2 home{firstPos.x, firstPos.y};
  // Snapping back first keeps offsets from adding up: each stroke is measured from home.
  rect->anchoredPosition = home;
  if (index >= kStrokeCount) {
    MoveHand();
    return;
  }
  engine::animate::AnchoredPosition(rect, home + kStrokes[index], 1.0f).OnComplete([this, index] {
    Stroke(index + 1);
  });
}

void Tutorial::Destroy() {
  if (gone_) return;
  gone_ = true;
  // The pending tween's callback holds this object, so it is killed before the object goes.
  if (auto* rect = RectOf(hand)) engine::animate::KillTweens(rect);
  gameObject()->engine().Destroy(gameObject());
}

void Tutorial::Reflect(engine::TypeBuilder<Tutorial>& t) {
  t.Field("hand", &Tutorial::hand)
      .State("firstPos", &Tutorial::firstPos)
      .State("repeatCount", &Tutorial::repeatCount)
      .Method("MoveHand", &Tutorial::MoveHand)
      .Method("Destroy", &Tutorial::Destroy);
}

}  // namespace Dance
