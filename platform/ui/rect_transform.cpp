/*
 * Works out where interface elements sit, from anchors and pivots to rects on screen. LayoutRect
 * places an element inside its parent's unscaled rect, ChildFrame combines its scale with the
 * parent's map, and CanvasToScreen flips the result to y down. FrameOf walks up the tree afresh on
 * each call, while ElementChain keeps the levels of one walk and redoes only those from the
 * highest changed level down. In a chain, Find must run before Place, and Place before frames or
 * turned corners are read.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/canvas.h"

namespace engine::ui {

Rect CanvasToScreen(Rect r) {
  // The top edge in canvas space becomes the screen y: with a 1920 high screen, y 100 and height
  // 50 give 1920 - 150 = 1770.
  return {r.x, kReferenceHeight - (r.y + r.height), r.width, r.height};
}
Vec2 ScreenToCanvas(Vec2 p) {
  return {p.x, kReferenceHeight - p.y};
}

Rect LayoutFrame::CanvasRect() const {
  Vec2 a = ToCanvas({rect.x, rect.y});
  Vec2 b = ToCanvas({rect.x + rect.width, rect.y + rect.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// sizeDelta is added to the span between the anchors, so it is the whole size when they coincide
// and a margin when they differ. In a parent 1080 wide, anchors 0 and 1 with sizeDelta -20 and a
// centred pivot give width 1060, the pivot at 540 and x = 10.
Rect RectTransform::LayoutRect(Rect p) const {
  float minX = p.x + anchorMin.x * p.width, minY = p.y + anchorMin.y * p.height;
  float maxX = p.x + anchorMax.x * p.width, maxY = p.y + anchorMax.y * p.height;
  float w = maxX - minX + sizeDelta.x, h = maxY - minY + sizeDelta.y;
  float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
  float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
  return {pivotX - w * pivot.x, pivotY - h * pivot.y, w, h};
}

Vec2 RectTransform::size() const {
  LayoutFrame f = FrameOf(gameObject());
  return {f.rect.width, f.rect.height};
}

Rect RectTransform::CanvasRect() const {
  return FrameOf(gameObject()).CanvasRect();
}
Rect RectTransform::ScreenRect() const {
  return CanvasToScreen(CanvasRect());
}

Vec2 RectTransform::ScreenDeltaToAnchored(Vec2 d) const {
  // anchoredPosition lives in the parent's layout space, so the parent's scale counts and the
  // element's own does not. Under a parent scale of 2, a pointer move of (10, 6) becomes (5, -3);
  // an axis scaled to 0 yields 0 instead of a division by zero.
  LayoutFrame parent = FrameOf(gameObject()->parent());
  auto safe = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
  return {safe(d.x, parent.scale.x), safe(-d.y, parent.scale.y)};
}

LayoutFrame ChildFrame(const LayoutFrame& parent, const GameObject& child) {
  if (child.GetComponent<Canvas>()) return LayoutFrame{};
  return ChildFrame(parent, child, false, child.GetComponent<RectTransform>());
}

LayoutFrame ChildFrame(const LayoutFrame& parent, const GameObject& child, bool isCanvas,
                       const RectTransform* rt) {
  if (isCanvas) return LayoutFrame{};
  // Without a rect transform the object's own localScale has no effect on the frame.
  if (!rt) return parent;
  LayoutFrame f;
  f.rect = rt->LayoutRect(parent.rect);
  // Scale about the pivot, then the parent's map.
  Vec2 pivot{f.rect.x + f.rect.width * rt->pivot.x, f.rect.y + f.rect.height * rt->pivot.y};
  const Vec3& ls = child.transform().localScale;
  Vec2 s{ls.x * rt->pressScale, ls.y * rt->pressScale};
  f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  // Chosen so that the pivot maps to itself before the parent's map applies: with the pivot at 540
  // and scale 2 the offset is -540, so 540 stays at 540 and 490 moves to 440.
  f.offset = parent.ToCanvas({pivot.x - pivot.x * s.x, pivot.y - pivot.y * s.y});
  return f;
}

LayoutFrame FrameOf(const GameObject* object) {
  // Down from the outermost ancestor that matters (the nearest canvas, or the scene root).
  if (!object) return LayoutFrame{};
  const bool isCanvas = object->GetComponent<Canvas>() != nullptr;
  // A canvas starts again from the reference frame, so nothing above it is visited.
  const LayoutFrame above = isCanvas ? LayoutFrame{} : FrameOf(object->parent());
  return ChildFrame(above, *object, isCanvas, isCanvas ? nullptr : object->GetComponent<RectTransform>());
}

Rect ScreenRectOf(const GameObject* object) {
  return CanvasToScreen(FrameOf(object).CanvasRect());
}

std::optional<std::array<Vec2, 4>> TurnedCorners(const GameObject& object, const Rect& rect) {
  return ElementChain(object).TurnedCorners(rect);
}

void ElementChain::Find(const GameObject& object) {
  count_ = 0;
  deeper_.clear();
  drawing_ = nullptr;
  placed_ = false;
  // Up to the nearest canvas: the levels whose frames and turns count.
  const GameObject* o = &object;
  for (; o; o = o->parent()) {
    if (const auto* c = o->GetComponent<Canvas>()) {
      drawing_ = c;
      break;
    }
    if (count_ >= kInline) deeper_.emplace_back();
    Level& level = At(count_++);
    // A full reset, because a slot reused from an earlier Find still holds another object's inputs
    // and turn.
    level = Level{};
    level.object = o;
    level.rect = o->GetComponent<RectTransform>();
  }
  // Above it, only an outer canvas matters: the outermost one draws.
  if (o)
    for (o = o->parent(); o; o = o->parent())
      if (const auto* c = o->GetComponent<Canvas>()) drawing_ = c;
}

namespace {
// Equal bit for bit (-0 is not 0; a NaN is the same NaN), word by word, without a call.
template <class T>
bool SameWords(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(std::uint32_t) == 0 && std::is_trivially_copyable_v<T>);
  constexpr size_t n = sizeof(T) / sizeof(std::uint32_t);
  std::uint32_t x[n], y[n];
  std::memcpy(x, &a, sizeof x);
  std::memcpy(y, &b, sizeof y);
  std::uint32_t diff = 0;
  for (size_t i = 0; i < n; ++i) diff |= x[i] ^ y[i];
  return diff == 0;
}

// Keeps `now` in `kept`; true when it differed.
template <class T>
bool Keep(T& kept, const T& now) {
  // With == a NaN would differ from itself and force new frames on every Place.
  if (SameWords(kept, now)) return false;
  kept = now;
  return true;
}
}  // namespace

bool ElementChain::TakeInputs(Level& level) {
  Inputs& k = level.inputs;
  // Every Keep has to run even after a difference is found, hence |= and not ||: a skipped field
  // would stay stale and report a change again at the next Place. Rotation does not enter the
  // frame, but it is kept so that a false result also covers the turned corners.
  bool changed = false;
  if (const RectTransform* rt = level.rect) {
    // The field that moves most often first.
    changed |= Keep(k.anchoredPosition, rt->anchoredPosition);
    changed |= Keep(k.sizeDelta, rt->sizeDelta);
    changed |= Keep(k.anchorMin, rt->anchorMin);
    changed |= Keep(k.anchorMax, rt->anchorMax);
    changed |= Keep(k.pivot, rt->pivot);
    changed |= Keep(k.pressScale, rt->pressScale);
  }
  const Transform& t = level.object->transform();
  changed |= Keep(k.scale, t.localScale);
  changed |= Keep(k.rotation, t.localRotation);
  return changed;
}

bool ElementChain::Place() {
  // The highest level whose inputs changed: it and every level below it are worked out again.
  int from = placed_ ? -1 : count_ - 1;
  // All levels are visited, as each must refresh its kept inputs. With four levels and a change at
  // index 2, levels 2, 1 and 0 are placed again and level 3 keeps its frame.
  for (int i = count_ - 1; i >= 0; --i) {
    if (TakeInputs(At(i))) from = std::max(from, i);
  }
  placed_ = true;
  // Top-down; the nearest canvas (or the root's parent) covers the whole screen.
  for (int i = from; i >= 0; --i) {
    const LayoutFrame& above = i + 1 < count_ ? At(i + 1).frame : whole_;
    Level& level = At(i);
    level.frame = ChildFrame(above, *level.object, false, level.rect);
  }
  return from >= 0;
}

const ElementChain::Turn& ElementChain::TurnOf(const GameObject& object, Turn& kept) {
  const Quat& q = object.transform().localRotation;
  if (SameWords(q, kept.rotation)) return kept;
  kept.rotation = q;
  // When this is false the sines and cosines below keep their old values, so callers must test
  // turned before using them.
  kept.turned = std::fabs(q.x) > 1e-6f || std::fabs(q.y) > 1e-6f || std::fabs(q.z) > 1e-6f;
  if (kept.turned) {
    const Vec3 e = q.Normalized().ToEuler() * kDegToRad;
    kept.cs = std::cos(e.z);
    kept.sn = std::sin(e.z);
    // Turning about y narrows the width and about x the height: 60 degrees about y gives fx = 0.5.
    kept.fx = std::cos(e.y);
    kept.fy = std::cos(e.x);
  }
  return kept;
}

std::optional<std::array<Vec2, 4>> ElementChain::TurnedCorners(const Rect& r) const {
  std::array<Vec2, 4> c = {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y},
                           Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x, r.y + r.height}};
  bool any = false;
  // From the element outwards, so each parent turns corners its children have already turned; the
  // reverse order would turn them about the wrong points.
  for (int i = 0; i < count_; ++i) {
    const Level& level = At(i);
    const Turn& t = TurnOf(*level.object, level.turn);
    if (!t.turned) continue;
    any = true;
    const Vec2 pivot = level.rect ? level.rect->pivot : Vec2{0.5f, 0.5f};
    const Rect pr = CanvasToScreen(level.frame.CanvasRect());
    // pivot.y counts from the bottom while screen y runs down, hence 1 - pivot.y.
    const Vec2 at{pr.x + pivot.x * pr.width, pr.y + (1 - pivot.y) * pr.height};
    for (Vec2& p : c) {
      const float dx = p.x - at.x, dy = p.y - at.y;
      // Counter-clockwise on screen for a positive angle (canvas y is up, screen y down).
      const float rx = dx * t.cs + dy * t.sn, ry = -dx * t.sn + dy * t.cs;
      p = {at.x + rx * t.fx, at.y + ry * t.fy};
    }
  }
  if (!any) return std::nullopt;
  return c;
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .State("pressScale", &RectTransform::pressScale)
      .Getter("screenRect",
              [](const RectTransform& r) {
                Rect s = r.ScreenRect();
                return std::vector<float>{s.x, s.y, s.width, s.height};
              })
      .Method("SetAnchoredPosition", &RectTransform::SetAnchoredPosition)
      .Method("SetSizeDelta", &RectTransform::SetSizeDelta);
}

}  // namespace engine::ui
