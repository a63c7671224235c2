// Writes what the pointer does over its element to the debug log ("enter", "down", "click",
// "exit"): a probe for the shop page's touches. It takes no drags, so scrolling passes through it.
// A touch screen has no hovering, so "enter" comes with the press and "exit" with the release.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"
#include "platform/core/reflect.h"

class SkipDragHandler : public engine::Component, public engine::ui::PointerHandler {
 public:
  unsigned PointerKinds() const override {
    return engine::ui::kPointerDown | engine::ui::kPointerUp | engine::ui::kPointerClick;
  }
  void OnPointerDown(engine::ui::PointerData&) override;
  void OnPointerUp(engine::ui::PointerData&) override;
  void OnPointerClick(engine::ui::PointerData&) override;

  static void Reflect(engine::TypeBuilder<SkipDragHandler>& t) {
    t.State("canClick", &SkipDragHandler::canClick);
  }

 private:
  bool canClick = false;  // nothing reads it
};
