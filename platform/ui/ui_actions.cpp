/*
 * Operates the interface by pushing pointer and text events into the engine's input, after
 * checking that a real press would reach the target. Each action runs its checks before pushing
 * anything, so false means no events were pushed and error, when given, holds the reason. True
 * means the events were pushed, not that the interface has reacted to them. TypeText builds on
 * Tap, and both Tap and DragSlider rely on CheckLive and CheckReachable.
 */
#include "platform/ui/ui_actions.h"

#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/utf8.h"

namespace engine::ui {
namespace {

// Returns false so that a check can report and leave in one statement; error may be null.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

std::string Where(Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

// An object counts as inside itself.
bool Inside(const GameObject* object, const GameObject* ancestor) {
  for (const GameObject* o = object; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Checks that a press at `p` lands on `target` (or inside it).
bool CheckReachable(Engine& engine, GameObject* target, Vec2 p, std::string* error) {
  if (!EventsOf(engine)) return Fail(error, "the interface event system is not installed");
  // NaN fails every comparison, so it needs its own test to be turned away here.
  if (p.x < 0 || p.y < 0 || p.x > kReferenceWidth || p.y > kReferenceHeight || std::isnan(p.x) ||
      std::isnan(p.y))
    return Fail(error, target->Path() + " is off screen at " + Where(p));
  GameObject* hit = RaycastTopmost(engine, p);
  // A hit on a descendant counts, such as a label lying on a button.
  if (hit && Inside(hit, target)) return true;
  // Tell "something lies on top" from "the target takes no pointers there".
  int order = 0, targetOrder = -1, hitOrder = -1;
  // Later in draw order means closer to the front, so comparing the two positions tells whether
  // the hit covers the target. A target that is never visited keeps -1 and is reported as not on
  // an active canvas.
  ForEachInDrawOrder(engine, [&](const UiNode& n) {
    if (n.object == target) targetOrder = order;
    if (n.object == hit) hitOrder = order;
    ++order;
  });
  if (targetOrder < 0) return Fail(error, target->Path() + " is not on an active canvas");
  if (hit && hitOrder > targetOrder)
    return Fail(error, target->Path() + " is covered at " + Where(p) + " by " + hit->Path());
  return Fail(error, target->Path() + " takes no pointers at " + Where(p) +
                         " (no enabled raycast target there, or a canvas group lets pointers "
                         "through); the press would land on " +
                         (hit ? hit->Path() : std::string("nothing")));
}

bool CheckLive(GameObject* target, std::string* error) {
  // Null is tested first because the later messages call Path on the target.
  if (!target) return Fail(error, "no target");
  if (target->destroyed()) return Fail(error, target->Path() + " has been destroyed");
  if (!target->activeInHierarchy()) return Fail(error, target->Path() + " is not active");
  return true;
}

void PushPointer(Engine& engine, PointerEvent::Type type, Vec2 p) {
  engine.input().Push({type, 0, p});
}

}  // namespace

bool Tap(Engine& engine, GameObject* target, std::string* error) {
  if (!CheckLive(target, error)) return false;
  Rect r = ScreenRectOf(target);
  Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  if (!CheckReachable(engine, target, centre, error)) return false;
  // Down and up at the same point, with no move between them, make a tap and not a drag.
  PushPointer(engine, PointerEvent::Type::Down, centre);
  PushPointer(engine, PointerEvent::Type::Up, centre);
  return true;
}

bool DragSlider(Engine& engine, Slider* slider, float value, std::string* error) {
  if (!slider) return Fail(error, "no slider");
  GameObject* object = slider->gameObject();
  if (!CheckLive(object, error)) return false;
  if (!slider->isActiveAndEnabled())
    return Fail(error, "the slider on " + object->Path() + " is disabled");
  if (!slider->IsInteractable())
    return Fail(error, "the slider on " + object->Path() + " is not interactable");
  float lo = std::fmin(slider->minValue, slider->maxValue),
        hi = std::fmax(slider->minValue, slider->maxValue);
  // The slider would quietly clamp such a value, so it is refused here instead. fmin and fmax
  // above allow for a reversed range.
  if (std::isnan(value) || value < lo || value > hi)
    return Fail(error, "value " + std::to_string(value) + " is outside the range of " +
                           object->Path() + " (" + std::to_string(lo) + " to " +
                           std::to_string(hi) + ")");
  Rect r = ScreenRectOf(object);
  float y = r.y + r.height * 0.5f;
  // The press starts at the current value, so it leaves the slider about where it was before the
  // move. With range 0 to 10 on a slider 200 wide at x 100, going from 2 to 7.5 presses at 140 and
  // releases at 250.
  Vec2 from{slider->ScreenXOfValue(slider->value), y};
  Vec2 to{slider->ScreenXOfValue(value), y};
  // Only the starting point is checked, since that is where the press has to land.
  if (!CheckReachable(engine, object, from, error)) return false;
  PushPointer(engine, PointerEvent::Type::Down, from);
  PushPointer(engine, PointerEvent::Type::Move, to);
  PushPointer(engine, PointerEvent::Type::Up, to);
  return true;
}

bool TypeText(Engine& engine, InputField* field, std::string_view text, std::string* error) {
  if (!field) return Fail(error, "no input field");
  GameObject* object = field->gameObject();
  if (!CheckLive(object, error)) return false;
  if (!field->isActiveAndEnabled())
    return Fail(error, "the input field on " + object->Path() + " is disabled");
  if (!field->IsInteractable())
    return Fail(error, "the input field on " + object->Path() + " is not interactable");
  // Checked ahead of Tap, so that bad text does not leave a tap behind with nothing typed.
  if (!IsValidUtf8(text)) return Fail(error, "the text to type is not valid UTF-8");
  if (!Tap(engine, object, error)) return false;
  // The text follows the tap, whose press is aimed at the field; empty text leaves just the tap.
  if (!text.empty()) engine.input().PushText({std::string(text), false, false});
  return true;
}

}  // namespace engine::ui
