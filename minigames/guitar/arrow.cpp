/*
 * Shows one reusable arrow again and again: the panel tints it, clears its answered mark and then
 * turns it with a pop.
 */
#include "minigames/guitar/arrow.h"

#include "platform/animate/animate.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/core/reflect.h"

namespace Guitar {

void Arrow::SetColor(engine::Color color) {
  if (!image) return;
  // The panel takes an enabled picture as the sign that an arrow was drawn, so misses count only
  // from here on.
  if (!image->enabled()) image->SetEnabled(true);
  image->color = color;
}

void Arrow::SetClick(bool value) {
  isClick = value;
}

void Arrow::SetRotate(engine::Vec3 rot) {
  // A pop still running settles first, so the arrow always comes back to its own size.
  pop_.Kill(true);
  // Two yoyo loops of 0.3 s take the scale to 1.2 and back, 0.6 s in all.
  pop_ = engine::animate::Scale(gameObject(), 1.2f, 0.3f)
             .SetEase(engine::Ease::InBack)
             .SetLoops(2, engine::LoopType::Yoyo);
  transform().SetLocalEulerAngles(rot);
  isAvailable = true;
}

void Arrow::Reflect(engine::TypeBuilder<Arrow>& t) {
  t.State("isClick", &Arrow::isClick)
      .State("isAvailable", &Arrow::isAvailable)
      .Field("image", &Arrow::image)
      .Method("SetColor", &Arrow::SetColor)
      .Method("SetClick", &Arrow::SetClick)
      .Method("SetRotate", &Arrow::SetRotate);
}

}  // namespace Guitar
