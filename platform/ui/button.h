// A pressable element: a press and a release over the same button is a click (onClick). While held
// it shrinks a little so the player feels the press.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_handler.h"

namespace engine::ui {

class Button : public Component, public PointerHandler {
 public:
  static constexpr float kPressedScale = 0.95f;

  bool interactable = true;
  Event onClick;

  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }
  // Fires onClick as a tap would (does nothing when not interactable).
  void Click();
  void SetInteractable(bool on) { interactable = on; }

  unsigned PointerKinds() const override { return kPointerDown | kPointerUp | kPointerClick; }
  bool PointerInteractable() const override { return IsInteractable(); }
  void OnPointerDown(PointerData&) override;
  void OnPointerUp(PointerData&) override;
  void OnPointerClick(PointerData&) override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Button>& t);

 private:
  void SetPressed(bool on);
  bool pressed_ = false;
};

}  // namespace engine::ui
