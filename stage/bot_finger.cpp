#include "stage/bot_finger.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace stage {
namespace {
// A held thumb settles off its aim anew this often (seconds).
constexpr double kResettle = 0.5;
// Misses beyond this many spreads are drawn again: a hand never lands across the screen.
constexpr float kWidestMiss = 2.5f;
}  // namespace

void BotFinger::SetSkill(const BotSkill& skill) {
  skill_ = skill;
  random_.Seed(skill.seed);
}

float BotFinger::Reaction() {
  if (skill_.reactionMax <= 0) return 0;
  return random_.Range(skill_.reactionMin, skill_.reactionMax);
}

float BotFinger::Miss() {
  if (skill_.aim <= 0) return 0;
  for (;;) {
    // Box-Muller: a normal draw from two even ones.
    const float u = std::max(random_.Value(), 1e-7f), v = random_.Value();
    const float z = std::sqrt(-2 * std::log(u)) * std::cos(6.2831853f * v);
    if (std::fabs(z) <= kWidestMiss) return z * skill_.aim;
  }
}

engine::Vec2 BotFinger::Aim(engine::Vec2 at) {
  if (skill_.aim <= 0) return at;
  const float dx = Miss();
  return {at.x + dx, at.y + Miss()};
}

void BotFinger::Queue(Kind kind, engine::Vec2 at, double delay) {
  queue_.push_back({kind, at, delay});
}

void BotFinger::QueueLagged(Kind kind, engine::Vec2 at) {
  queue_.push_back({kind, at, lag_, true});
}

double BotFinger::Wait(float after, float sinceCue) {
  return std::max<double>(after, Reaction() - sinceCue);
}

void BotFinger::Tap(engine::Vec2 at, float after, float sinceCue) {
  const engine::Vec2 aimed = Aim(at);
  Queue(Kind::kDown, aimed, Wait(after, sinceCue));
  Queue(Kind::kUp, aimed, hand_.tapHold);
  pressQueued_ = false;
}

void BotFinger::Swipe(engine::Vec2 aimFrom, engine::Vec2 aimTo, float after, float sinceCue) {
  const engine::Vec2 from = Aim(aimFrom);
  const engine::Vec2 to = Aim(aimTo);
  Queue(Kind::kDown, from, Wait(after, sinceCue));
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
  lag_ = Reaction();
  dragMiss_ = Miss();
  nextDragMiss_ = -1;
  Queue(Kind::kDown, {at.x + dragMiss_, at.y}, std::max<double>(after, lag_));
  pressQueued_ = true;
}

void BotFinger::DragTo(engine::Vec2 at) {
  if (!pressQueued_) return;
  if (lag_ > 0) {
    // A slow hand follows where it was wanted a reaction time ago: every drag keeps its place in
    // the line, and only one asked for in the same frame replaces it.
    if (!queue_.empty() && queue_.back().lagged && queue_.back().dueAt < 0 &&
        queue_.back().kind == Kind::kMove)
      queue_.pop_back();
    QueueLagged(Kind::kMove, at);
    return;
  }
  // A drag replaces drags still waiting: the finger goes where it is wanted now.
  while (!queue_.empty() && queue_.back().kind == Kind::kMove && queue_.size() > 1) queue_.pop_back();
  Queue(Kind::kMove, at, 0);
}

void BotFinger::Release() {
  if (!pressQueued_) return;
  const engine::Vec2 at = queue_.empty() ? at_ : queue_.back().at;
  if (lag_ > 0) QueueLagged(Kind::kUp, at);
  else Queue(Kind::kUp, at, 0);
  pressQueued_ = false;
}

void BotFinger::Cancel(engine::Engine& game) {
  queue_.clear();
  due_ = -1;
  pressQueued_ = false;
  lag_ = 0;
  if (!down_) return;
  game.input().Push({engine::PointerEvent::Type::Up, pointer_, at_});
  down_ = false;
}

void BotFinger::Step(engine::Engine& game) {
  const double now = game.time();
  // Lagged events asked for since the last step are due a reaction time from now, where the held
  // thumb's miss puts them.
  for (auto it = queue_.rbegin(); it != queue_.rend() && it->lagged && it->dueAt < 0; ++it) {
    it->dueAt = now + it->delay;
    if (nextDragMiss_ >= 0 && now >= nextDragMiss_) dragMiss_ = Miss();
    if (nextDragMiss_ < 0 || now >= nextDragMiss_) nextDragMiss_ = now + kResettle;
    if (it->kind == Kind::kMove) it->at.x += dragMiss_;
  }
  auto dueOf = [now](const Event& e) { return e.lagged ? e.dueAt : now + e.delay; };
  // One frame carries at most one press and one release, so the interface sees every gesture.
  bool pressed = false, released = false;
  while (!queue_.empty()) {
    const Event& e = queue_.front();
    if (due_ < 0) due_ = dueOf(e);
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
    if (queue_.empty()) break;
    due_ = dueOf(queue_.front());
    if (due_ > now + 1e-9) break;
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
