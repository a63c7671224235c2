#include "minigames/guitar/line_wire.h"

#include "platform/animate/animate.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/core/reflect.h"

namespace Guitar {

void LineWire::Awake() {
  image = gameObject()->GetComponent<engine::ui::Image>();
}

void LineWire::ShakeWire(bool value) {
  // A pulse still running comes back to the line's own colour and height first, so pulses in
  // quick succession never leave a line tinted or thin.
  colour_.Kill(true);
  thin_.Kill(true);
  if (image) {
    const engine::Color flash = value ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1);
    colour_ = engine::animate::Color(image, flash, 0.3f).SetLoops(2, engine::LoopType::Yoyo);
  }
  engine::Vec3 scale = transform().localScale;
  scale.y = 0.5f;
  thin_ = engine::animate::Scale(gameObject(), scale, 0.3f).SetLoops(2, engine::LoopType::Yoyo);
}

void LineWire::Reflect(engine::TypeBuilder<LineWire>& t) {
  t.State("image", &LineWire::image).Method("ShakeWire", &LineWire::ShakeWire);
}

}  // namespace Guitar
