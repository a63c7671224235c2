#include "stage/healt_properties.h"

#include <cmath>

#include "platform/animate/animate.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"

void HealtProperties::Decrement() {
  for (engine::ui::Image* heart : healts) {
    if (heart && heart->color.a == 1.0f) {
      // The fade only moves on the next tween step; a second mistake in the same frame must find
      // this heart already going, so it stops counting as full now.
      heart->color.a = std::nextafter(1.0f, 0.0f);
      engine::animate::Fade(heart, 0.0f, 0.3f);
      return;
    }
  }
}

void HealtProperties::FillHealt() {
  for (engine::ui::Image* heart : healts) {
    if (!heart) continue;
    engine::animate::KillTweens(heart);  // a heart still fading out must not fight the refill
    engine::animate::Fade(heart, 1.0f, 0.3f);
  }
}

void HealtProperties::Reflect(engine::TypeBuilder<HealtProperties>& t) {
  t.Field("healts", &HealtProperties::healts)
      .Method("Decrement", &HealtProperties::Decrement)
      .Method("FillHealt", &HealtProperties::FillHealt);
}
