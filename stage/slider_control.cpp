#include "stage/slider_control.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

SliderControl* SliderControl::instance = nullptr;

void SliderControl::Awake() {
  instance = this;
}

void SliderControl::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SliderControl::ClickDown() {
  isChanging = true;
  isClick = true;
  // Held: the hint area disappears under the finger.
  if (handArea) handArea->color = engine::Color(1, 1, 1, 0);
}

void SliderControl::ClickUp() {
  isChanging = false;
  isClick = false;
  if (handArea) handArea->color = engine::Color(1, 1, 1, 0.03f);
}

void SliderControl::SetVisible() {
  gameObject()->SetActive(false);
}

void SliderControl::Reflect(engine::TypeBuilder<SliderControl>& t) {
  t.Instance(&instance)
      .State("isChanging", &SliderControl::isChanging)
      .State("isSliderOn", &SliderControl::isSliderOn)
      .State("isClick", &SliderControl::isClick)
      .Field("handArea", &SliderControl::handArea)
      .Method("ClickDown", &SliderControl::ClickDown)
      .Method("ClickUp", &SliderControl::ClickUp)
      .Method("SetVisible", &SliderControl::SetVisible);
}

void Bounce::SliderControl::Reflect(engine::TypeBuilder<SliderControl>& t) { t.Base<::SliderControl>(); }
void Fall::SliderControl::Reflect(engine::TypeBuilder<SliderControl>& t) { t.Base<::SliderControl>(); }

engine::ui::Slider* SliderHandArea::SliderAbove() const {
  for (engine::GameObject* o = gameObject(); o; o = o->parent())
    if (auto* s = o->GetComponent<engine::ui::Slider>())
      return s->isActiveAndEnabled() ? s : nullptr;
  return nullptr;
}

void SliderHandArea::OnPointerDown(engine::ui::PointerData& p) {
  onPointerDown.Invoke();
  if (auto* s = SliderAbove(); s && s->IsInteractable()) s->OnPointerDown(p);
}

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
