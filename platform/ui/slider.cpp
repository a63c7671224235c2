/*
 * Turns a pointer's screen x into a value and shows that value through the anchors of the fill and
 * handle. Presses and drags go through ValueAtScreenX to SetValue, and every change made by the
 * setters or Start ends in Set, which clamps, stores, updates the visuals and then notifies.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

bool Slider::IsInteractable() const {
  return interactable && GroupsInteractable(gameObject());
}

float Slider::Clamp(float v) const {
  // The bounds are ordered first because minValue may exceed maxValue and std::clamp needs low
  // before high. NaN would pass through clamp unchanged, so it becomes the low bound.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  bool changed = v != value;
  value = v;
  // Runs even when the value is unchanged, since the range may have moved under it. Listeners come
  // last and see the new value; setting the same value again from one of them does not fire again.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

float Slider::ValueAtScreenX(float x) const {
  Rect r = ScreenRectOf(gameObject());
  // On a slider 200 wide starting at x 100 with range 0 to 10, x 150 gives 0.25 and so 2.5, or 3
  // with wholeNumbers.
  float t = r.width > 0 ? std::clamp((x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
  return Clamp(minValue + t * (maxValue - minValue));
}

float Slider::ScreenXOfValue(float v) const {
  Rect r = ScreenRectOf(gameObject());
  float t = maxValue == minValue
                ? 0.0f
                : std::clamp((Clamp(v) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
  return r.x + t * r.width;
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin.x = 0.0f;
    fillRect->anchorMax.x = t;
  }
  if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

void Slider::Start() {
  // Brings the initial value into range and places the visuals without telling listeners.
  Set(value, false);
}
void Slider::OnPointerDown(PointerData& p) {
  SetValue(ValueAtScreenX(p.position.x));
}
void Slider::OnDrag(PointerData& p) {
  SetValue(ValueAtScreenX(p.position.x));
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("interactable", &Slider::interactable)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Getter("normalizedValue", [](const Slider& s) { return s.normalizedValue(); })
      .Method("SetValue", &Slider::SetValue)
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

}  // namespace engine::ui
