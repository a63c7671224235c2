/*
 * Enters the interface components in the type registry under fixed names, once per process.
 */
#include "platform/ui/ui_types.h"

#include "platform/core/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace engine {

void RegisterUiTypes() {
  // The flag outlives any single engine, so installing the interface on a second engine adds
  // nothing twice.
  static bool registered = false;
  if (registered) return;
  registered = true;
  TypeRegistry& r = TypeRegistry::Get();
  // The names leave out the C++ namespace: ui::Text is plain "Text". A new component needs its own
  // line here, and changing a string breaks lookups by the old name.
  r.Add<ui::RectTransform>("RectTransform");
  r.Add<ui::Canvas>("Canvas");
  r.Add<ui::CanvasGroup>("CanvasGroup");
  r.Add<ui::Image>("Image");
  r.Add<ui::Text>("Text");
  r.Add<ui::Button>("Button");
  r.Add<ui::Slider>("Slider");
  r.Add<ui::InputField>("InputField");
  r.Add<ui::EventTrigger>("EventTrigger");
  r.Add<ui::ScrollRect>("ScrollRect");
  r.Add<ui::Mask>("Mask");
  r.Add<ui::HorizontalLayoutGroup>("HorizontalLayoutGroup");
  r.Add<ui::GridLayoutGroup>("GridLayoutGroup");
}

}  // namespace engine
