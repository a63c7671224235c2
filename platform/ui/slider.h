// A value picked by pressing or dragging across the slider from left (minValue) to right
// (maxValue). Optional fill and handle elements follow the value.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_handler.h"

namespace engine::ui {

class RectTransform;

class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Event onValueChanged;                 // passes the new value
  RectTransform* fillRect = nullptr;    // stretched from the left edge to the value
  RectTransform* handleRect = nullptr;  // anchored at the value

  bool IsInteractable() const;
  // Clamped to the range (and rounded with wholeNumbers); onValueChanged fires when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 across the range.
  float normalizedValue() const;
  // The value a pointer at screen x would pick.
  float ValueAtScreenX(float x) const;
  // The screen x of a value (clamped to the slider).
  float ScreenXOfValue(float v) const;

  unsigned PointerKinds() const override { return kPointerDown | kPointerDrag; }
  bool PointerInteractable() const override { return IsInteractable(); }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(PointerData& p) override;
  void OnDrag(PointerData& p) override;
  void Start() override;

  static void Reflect(TypeBuilder<Slider>& t);

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
};

}  // namespace engine::ui
