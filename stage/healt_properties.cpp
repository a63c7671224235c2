#include "stage/healt_properties.h"

#include "platform/animate/animate.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"

HealtProperties* HealtProperties::instance = nullptr;

void HealtProperties::Awake() { instance = this; }

void HealtProperties::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void HealtProperties::Decrement() {
  for (engine::ui::Image* heart : healts) {
    if (heart && heart->color.a == 1.0f) {
      engine::animate::Fade(heart, 0.0f, 0.3f);
      return;
    }
  }
}

void HealtProperties::FillHealt() {
  for (engine::ui::Image* heart : healts)
    if (heart) engine::animate::Fade(heart, 1.0f, 0.3f);
}

void HealtProperties::Reflect(engine::TypeBuilder<HealtProperties>& t) {
  t.Instance(&instance)
      .Field("healts", &HealtProperties::healts)
      .Method("Decrement", &HealtProperties::Decrement)
      .Method("FillHealt", &HealtProperties::FillHealt);
}
