/*
 * Start finds the Image on the same object, and Alert fades it in timed parts.
 */
#include "stage/alert_image.h"

#include "platform/animate/animate.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"

void AlertImage::Start() {
  image = gameObject()->GetComponent<engine::ui::Image>();
}

void AlertImage::Alert() {
  if (!image) return;
  engine::ui::Image* target = image;
  engine::animate::Fade(target, 0.5f, 0.3f).OnComplete([target] {
    engine::animate::Fade(target, 0.3f, 0.3f).SetLoops(2, engine::LoopType::Yoyo);
  });
  // Booked together with the first fade: the dip runs from 0.3 s to 0.9 s, so this begins just
  // after it.
  engine::animate::Fade(target, 0.0f, 0.3f).SetDelay(1.0f);
}

void AlertImage::Reflect(engine::TypeBuilder<AlertImage>& t) {
  t.State("image", &AlertImage::image).Method("Alert", &AlertImage::Alert);
}
