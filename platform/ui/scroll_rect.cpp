/*
 * Scrolls content inside a viewport by changing its anchoredPosition. Drags and coasting both go
 * through MoveContent, which moves first, measures both rects in canvas space and then takes back
 * whatever opened a gap. OnDrag adds up the movement made between frames, Update turns it into a
 * smoothed velocity while the drag lasts, and after release Update spends that velocity until it
 * decays or an end is reached. The normalized setters place the content directly and stop any
 * coasting.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Decay only multiplies the speed, so without this floor the list would creep on long after it
// seems to rest.
constexpr float kStopSpeed = 1.0f;  // below this a coasting list stops

struct Axis {
  float contentMin, contentSize, viewMin, viewSize;
};
Axis AxisOf(const Rect& c, const Rect& v, int axis) {
  return axis == 0 ? Axis{c.x, c.width, v.x, v.width} : Axis{c.y, c.height, v.y, v.height};
}

}  // namespace

const GameObject* ScrollRect::ViewportObject() const {
  return viewport ? viewport->gameObject() : gameObject();
}

Vec2 ScrollRect::MoveContent(Vec2 delta) {
  if (!content) return {0, 0};
  Vec2 applied{horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f};
  // A reference into the content, so the frames read below already include the move.
  Vec2& pos = content->anchoredPosition;
  pos = pos + applied;
  Rect c = FrameOf(content->gameObject()).CanvasRect();
  Rect v = FrameOf(ViewportObject()).CanvasRect();
  // Gaps are measured in canvas units but anchoredPosition is in the parent's units, so
  // corrections are divided by this scale.
  Vec2 scale = FrameOf(content->gameObject()->parent()).scale;
  for (int axis = 0; axis < 2; ++axis) {
    float& p = axis == 0 ? pos.x : pos.y;
    float& moved = axis == 0 ? applied.x : applied.y;
    float s = axis == 0 ? scale.x : scale.y;
    Axis a = AxisOf(c, v, axis);
    // Content that fits has no room to scroll, and a zero scale cannot be divided by; either way
    // the move is undone.
    if (a.contentSize <= a.viewSize || s == 0) {
      p -= moved;
      moved = 0;
      continue;
    }
    float gapLow = a.contentMin - a.viewMin;  // > 0: a gap before the content
    float gapHigh =
        (a.viewMin + a.viewSize) - (a.contentMin + a.contentSize);  // > 0: a gap after it
    // At most one gap is open here, since the content is larger than the view. With a view of 0 to
    // 100 and content 300 long starting at -10, a move of 30 puts the start at 20; the fix of -20
    // leaves it at 0 and the movement made is 10.
    float fix = gapLow > 0 ? -gapLow : (gapHigh > 0 ? gapHigh : 0.0f);
    p += fix / s;
    moved += fix / s;
  }
  return applied;
}

Vec2 ScrollRect::normalizedPosition() const {
  if (!content) return {0, 0};
  Rect c = FrameOf(content->gameObject()).CanvasRect();
  Rect v = FrameOf(ViewportObject()).CanvasRect();
  Vec2 n;
  for (int axis = 0; axis < 2; ++axis) {
    Axis a = AxisOf(c, v, axis);
    float range = a.contentSize - a.viewSize;
    // With 200 units of range and the content starting 50 before the view, this gives 0.25;
    // content that fits reports 0.
    float t = range > 0 ? std::clamp((a.viewMin - a.contentMin) / range, 0.0f, 1.0f) : 0.0f;
    (axis == 0 ? n.x : n.y) = t;
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  if (!content) return;
  Rect c = FrameOf(content->gameObject()).CanvasRect();
  Rect v = FrameOf(ViewportObject()).CanvasRect();
  Vec2 scale = FrameOf(content->gameObject()->parent()).scale;
  for (int axis = 0; axis < 2; ++axis) {
    Axis a = AxisOf(c, v, axis);
    float range = a.contentSize - a.viewSize;
    float s = axis == 0 ? scale.x : scale.y;
    if (range <= 0 || s == 0) continue;
    float t = std::clamp(axis == 0 ? n.x : n.y, 0.0f, 1.0f);
    // The inverse of normalizedPosition: 0.25 of a range of 200 puts the content's start 50 before
    // the view's.
    float wantedMin = a.viewMin - t * range;
    (axis == 0 ? content->anchoredPosition.x : content->anchoredPosition.y) +=
        (wantedMin - a.contentMin) / s;
  }
  StopMovement();
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  // The other axis is written back at its current position, and both axes stop coasting.
  SetNormalizedPosition({normalizedPosition().x, y});
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::OnBeginDrag(PointerData&) {
  dragging_ = true;
  frameMove_ = {0, 0};
  StopMovement();
}

void ScrollRect::OnDrag(PointerData& p) {
  if (!content) return;
  // Several drags may arrive before one Update, so they are summed. Counting the movement made,
  // not the movement asked for, keeps a pull against an end from building up release speed.
  frameMove_ = frameMove_ + MoveContent(content->ScreenDeltaToAnchored(p.delta));
}

void ScrollRect::OnEndDrag(PointerData&) {
  dragging_ = false;
  if (!inertia) StopMovement();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  StopMovement();
}

void ScrollRect::Update(float dt) {
  if (!content || dt <= 0) return;
  if (dragging_) {
    // The release speed follows the recent drag, smoothed over a few frames.
    Vec2 now = frameMove_ * (1.0f / dt);
    // At dt 0.02 a fifth of the difference is taken: from rest, 10 units moved in that frame mean
    // 500 per second and raise velocity to 100. A pointer held still feeds in zeros, so the speed
    // fades before release.
    float k = std::min(1.0f, dt * 10.0f);
    velocity = velocity + (now - velocity) * k;
    frameMove_ = {0, 0};
    return;
  }
  if (!inertia || (velocity.x == 0 && velocity.y == 0)) return;
  Vec2 want = velocity * dt;
  Vec2 moved = MoveContent(want);
  // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, half a second
  // keeps about 0.37 of the speed, and two such steps keep 0.135.
  float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  velocity = velocity * keep;
  // Hitting an end stops that axis.
  if (std::fabs(moved.x - want.x) > 1e-3f || std::fabs(velocity.x) < kStopSpeed) velocity.x = 0;
  if (std::fabs(moved.y - want.y) > 1e-3f || std::fabs(velocity.y) < kStopSpeed) velocity.y = 0;
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .State("velocity", &ScrollRect::velocity)
      .State("dragging", &ScrollRect::dragging_)
      .Getter("normalizedPosition", [](const ScrollRect& s) { return s.normalizedPosition(); })
      .Method("SetNormalizedPosition", &ScrollRect::SetNormalizedPosition)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine::ui
