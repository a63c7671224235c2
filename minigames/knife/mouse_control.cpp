/*
 * Turns drag events into board rotation: the first one in a frame applies the whole frame's
 * movement and later ones return early.
 */
#include "minigames/knife/mouse_control.h"

#include "minigames/knife/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/reflect.h"

namespace Knife {

void MouseControl::Spin() {
  if (!GameManager::isGameStart || !target) return;
  engine::Engine& e = gameObject()->engine();
  // Several drag events in one frame share the frame's one movement.
  if (spunFrame_ == e.frameCount()) return;
  // Marked before the axis is read, so a frame with zero movement counts as spent too.
  spunFrame_ = e.frameCount();
  const float degrees = horizontalSpeed * e.input().GetAxis("Mouse X");
  if (degrees != 0) target->transform().Rotate({0, 0, 1}, degrees);
}

void MouseControl::Reflect(engine::TypeBuilder<MouseControl>& t) {
  t.Field("horizontalSpeed", &MouseControl::horizontalSpeed)
      .Field("target", &MouseControl::target)
      .Method("Spin", &MouseControl::Spin);
}

}  // namespace Knife
