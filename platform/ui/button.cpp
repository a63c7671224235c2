/*
 * Turns pointer events into a pressed look and a click event. Press and release only change the
 * look; the click comes as its own event and passes through Click, which checks the button, its
 * canvas groups and its active state before firing onClick.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

bool Button::IsInteractable() const {
  return interactable && GroupsInteractable(gameObject());
}

void Button::Click() {
  if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

void Button::SetPressed(bool on) {
  // The flag is kept even without a RectTransform; only the shrink needs one.
  pressed_ = on;
  if (auto* rt = gameObject()->GetComponent<RectTransform>())
    rt->pressScale = on ? kPressedScale : 1.0f;
}

void Button::OnPointerDown(PointerData&) {
  SetPressed(true);
}
void Button::OnPointerUp(PointerData&) {
  SetPressed(false);
}
void Button::OnPointerClick(PointerData&) {
  Click();
}
// Both: deactivating an object does not always reach OnDisable.
void Button::OnEnable() {
  SetPressed(false);
}
void Button::OnDisable() {
  SetPressed(false);
}

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .State("pressed", &Button::pressed_)
      .Method("Click", &Button::Click)
      .Method("SetInteractable", &Button::SetInteractable);
}

}  // namespace engine::ui
