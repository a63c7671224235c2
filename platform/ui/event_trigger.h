// Scene-bound reactions to raw pointer events on an element (press, release, click, drags).
// None of the events passes a value. It takes every kind of pointer event, so elements below it
// (a scroll view holding it, say) get none.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_handler.h"

namespace engine::ui {

class EventTrigger : public Component, public PointerHandler {
 public:
  Event onPointerDown;
  Event onPointerUp;
  Event onPointerClick;
  Event onBeginDrag;
  Event onDrag;
  Event onEndDrag;

  unsigned PointerKinds() const override {
    return kPointerDown | kPointerUp | kPointerClick | kPointerDrag;
  }
  void OnPointerDown(PointerData&) override { onPointerDown.Invoke(); }
  void OnPointerUp(PointerData&) override { onPointerUp.Invoke(); }
  void OnPointerClick(PointerData&) override { onPointerClick.Invoke(); }
  void OnBeginDrag(PointerData&) override { onBeginDrag.Invoke(); }
  void OnDrag(PointerData&) override { onDrag.Invoke(); }
  void OnEndDrag(PointerData&) override { onEndDrag.Invoke(); }

  static void Reflect(TypeBuilder<EventTrigger>& t);
};

}  // namespace engine::ui
