#include "stage/bot_finger.h"

#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace stage {

void BotFinger::Queue(Kind kind, engine::Vec2 at, double delay) {
  queue_.push_back({kind, at, delay});
}

void BotFinger::Tap(engine::Vec2 at, float after) {
  Queue(Kind::kDown, at, after);
  Queue(Kind::kUp, at, hand_.tapHold);
  pressQueued_ = false;
}

void BotFinger::Swipe(engine::Vec2 from, engine::Vec2 to, float after) {
  Queue(Kind::kDown, from, after);
  const int steps = hand_.swipeSteps > 0 ? hand_.swipeSteps : 1;
  const double step = hand_.swipeTime / (steps + 1);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps + 1);
    Queue(Kind::kMove, from + (to - from) * t, step);
  }
  Queue(Kind::kMove, to, step);
  Queue(Kind::kUp, to, 0);
  pressQueued_ = false;
}

void BotFinger::Hold(engine::Vec2 at, float after) {
  if (pressQueued_) return;
  Queue(Kind::kDown, at, after);
  pressQueued_ = true;
}

void BotFinger::DragTo(engine::Vec2 at) {
  if (!pressQueued_) return;
  // A drag replaces drags still waiting: the finger goes where it is wanted now.
  while (!queue_.empty() && queue_.back().kind == Kind::kMove && queue_.size() > 1) queue_.pop_back();
  Queue(Kind::kMove, at, 0);
}

void BotFinger::Release() {
  if (!pressQueued_) return;
  Queue(Kind::kUp, queue_.empty() ? at_ : queue_.back().at, 0);
  pressQueued_ = false;
}

void BotFinger::Cancel(engine::Engine& game) {
  queue_.clear();
  due_ = -1;
  pressQueued_ = false;
  if (!down_) return;
  game.input().Push({engine::PointerEvent::Type::Up, pointer_, at_});
  down_ = false;
}

void BotFinger::Step(engine::Engine& game) {
  const double now = game.time();
  // One frame carries at most one press and one release, so the interface sees every gesture.
  bool pressed = false, released = false;
  while (!queue_.empty()) {
    const Event& e = queue_.front();
    if (due_ < 0) due_ = now + e.delay;
    if (due_ > now + 1e-9) break;
    if ((e.kind == Kind::kDown && (pressed || released)) || (e.kind == Kind::kUp && released)) break;
    engine::PointerEvent::Type type = engine::PointerEvent::Type::Move;
    if (e.kind == Kind::kDown) {
      type = engine::PointerEvent::Type::Down;
      down_ = pressed = true;
    } else if (e.kind == Kind::kUp) {
      type = engine::PointerEvent::Type::Up;
      down_ = false;
      released = true;
    }
    at_ = e.at;
    game.input().Push({type, pointer_, at_});
    queue_.pop_front();
    due_ = -1;
    if (!queue_.empty()) due_ = now + queue_.front().delay;
    if (!queue_.empty() && queue_.front().delay > 0) break;
  }
}

engine::Vec2 ScreenCentreOf(const engine::GameObject* element) {
  const engine::Rect r = engine::ui::ScreenRectOf(element);
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

engine::Vec2 ScreenPointOfValue(const engine::ui::Slider& slider, float value) {
  const engine::Rect r = engine::ui::ScreenRectOf(slider.gameObject());
  return {slider.ScreenXOfValue(value), r.y + r.height * 0.5f};
}

}  // namespace stage
