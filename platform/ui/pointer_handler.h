// How a component takes pointer events. Derive from PointerHandler next to Component and say which
// kinds you take; the event system walks up from the element under the pointer to the first
// enabled component taking each kind (separately per kind), so a label on a button leaves the
// click to the button and a drag on a list item goes to the scroll view holding it.
#pragma once

#include "platform/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

enum PointerKind : unsigned {
  kPointerDown = 1u << 0,
  kPointerUp = 1u << 1,
  kPointerClick = 1u << 2,
  kPointerDrag = 1u << 3,  // begin drag, drag, end drag
};

struct PointerData {
  int pointer = 0;
  Vec2 position;  // reference pixels, y down
  Vec2 pressPosition;
  Vec2 delta;                     // movement since the previous event of this pointer
  GameObject* pressed = nullptr;  // what the press hit (the raycast target)
  GameObject* current = nullptr;  // what is under the pointer now
  bool dragging = false;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  // PointerKind bits.
  virtual unsigned PointerKinds() const = 0;
  // False while switched off (a non-interactable button): it still takes the event from the
  // elements below it but gets nothing. Releases and drag ends still arrive for what began, so a
  // press never stays stuck.
  virtual bool PointerInteractable() const { return true; }
  // False: dragging starts with the first movement instead of after a few pixels (sliders).
  virtual bool UsesDragThreshold() const { return true; }

  virtual void OnPointerDown(PointerData&) {}
  virtual void OnPointerUp(PointerData&) {}
  virtual void OnPointerClick(PointerData&) {}
  // On press, to the handler that would get a drag (a scroll view stops coasting).
  virtual void OnPotentialDrag(PointerData&) {}
  virtual void OnBeginDrag(PointerData&) {}
  virtual void OnDrag(PointerData&) {}
  virtual void OnEndDrag(PointerData&) {}
};

}  // namespace engine::ui
