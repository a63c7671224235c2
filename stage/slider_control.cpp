/*
 * Turns touches on the hand area into hold flags and into slider movement. SliderHandArea receives
 * the pointer events, fires its own scene-bound events and passes presses and drags to the nearest
 * slider at or above its object. ClickDown and ClickUp set isChanging and isClick together, and
 * isSliderOn is registered but not written here.
 */
#include "stage/slider_control.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

void SliderControlBase::ClickDown() {
  isChanging = true;
  isClick = true;
  // Held: the hint area disappears under the finger.
  if (handArea) handArea->color = engine::Color(1, 1, 1, 0);
}

void SliderControlBase::ClickUp() {
  isChanging = false;
  isClick = false;
  // Back to a faint 3 % white, so the area is just visible while nobody holds it.
  if (handArea) handArea->color = engine::Color(1, 1, 1, 0.03f);
}

void SliderControlBase::SetVisible() {
  gameObject()->SetActive(false);
}

void SliderControlBase::Reflect(engine::TypeBuilder<SliderControlBase>& t) {
  t.State("isChanging", &SliderControlBase::isChanging)
      .State("isSliderOn", &SliderControlBase::isSliderOn)
      .State("isClick", &SliderControlBase::isClick)
      .Field("handArea", &SliderControlBase::handArea)
      .Method("ClickDown", &SliderControlBase::ClickDown)
      .Method("ClickUp", &SliderControlBase::ClickUp)
      .Method("SetVisible", &SliderControlBase::SetVisible);
}

engine::ui::Slider* SteeringSlider(const SliderControlBase* control) {
  // The order matters: the pointer is tested first, then that the component still lives, and only
  // then its active state.
  if (!control || !control->alive() || !control->isActiveAndEnabled()) return nullptr;
  // Null as well when no slider is found from this object down.
  return control->gameObject()->GetComponentInChildren<engine::ui::Slider>();
}

void SliderControl::Reflect(engine::TypeBuilder<SliderControl>& t) {
  t.Base<SliderControlBase>();
}
void Bounce::SliderControl::Reflect(engine::TypeBuilder<SliderControl>& t) {
  t.Base<SliderControlBase>();
}
void Fall::SliderControl::Reflect(engine::TypeBuilder<SliderControl>& t) {
  t.Base<SliderControlBase>();
}


// Climbs from the hand area's own object to the root. The first slider met decides: if it is
// inactive the result is null, and a slider further up is not tried.
engine::ui::Slider* SliderHandArea::SliderAbove() const {
  for (engine::GameObject* o = gameObject(); o; o = o->parent())
    if (auto* s = o->GetComponent<engine::ui::Slider>())
      return s->isActiveAndEnabled() ? s : nullptr;
  return nullptr;
}

void SliderHandArea::OnPointerDown(engine::ui::PointerData& p) {
  // The event goes first and regardless of the slider's state, so a press still counts as a hold
  // when the slider takes no input.
  onPointerDown.Invoke();
  if (auto* s = SliderAbove(); s && s->IsInteractable()) s->OnPointerDown(p);
}

// The release is not passed on to the slider, which gets presses and drags only.
void SliderHandArea::OnPointerUp(engine::ui::PointerData&) {
  onPointerUp.Invoke();
}

void SliderHandArea::OnDrag(engine::ui::PointerData& p) {
  if (auto* s = SliderAbove(); s && s->IsInteractable()) s->OnDrag(p);
}

void SliderHandArea::Reflect(engine::TypeBuilder<SliderHandArea>& t) {
  t.Field("onPointerDown", &SliderHandArea::onPointerDown)
      .Field("onPointerUp", &SliderHandArea::onPointerUp);
}
