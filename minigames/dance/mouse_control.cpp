/*
 * Turns a press and a release into one of four directions and judges the arrow in the circle by
 * it. MouseDown keeps the start point, MouseUp works out currentDir and hands over to
 * CheckControl. currentDir outlives the gesture, since the next one may fall back on it.
 */
#include "minigames/dance/mouse_control.h"

#include "minigames/dance/circle.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace Dance {

void MouseControl::Start() {
  circleTemp = Circle::instance;
}

void MouseControl::MouseDown() {
  firstPos = gameObject()->engine().input().mousePosition();
}

void MouseControl::MouseUp() {
  const engine::Vec2 pointer = gameObject()->engine().input().mousePosition();
  lastPos = pointer;
  distancePos = firstPos - lastPos;
  // The old currentDir goes in as the fallback: with distance 50, a drag of about 11 pixels leaves
  // it as it was.
  currentDir = ToDir(stage::JudgeSwipe(firstPos, lastPos, distance, stage::SwipeAxes::kFourWay,
                                       ToSwipeDir(currentDir)));
  firstPos = pointer;
  CheckControl();
}

void MouseControl::CheckControl() {
  // Start may have run before the circle's instance was set, so it is looked up again here.
  if (!circleTemp) circleTemp = Circle::instance;
  if (!circleTemp || !circleTemp->isAvailable) return;
  currentDirection = circleTemp->currentDirection;
  // currentDirection can be null even while the circle is available, hence the check.
  if (currentDirection) currentDirection->SetColor(currentDirection->currentDir == currentDir);
}

void MouseControl::Reflect(engine::TypeBuilder<MouseControl>& t) {
  t.State("firstPos", &MouseControl::firstPos)
      .State("lastPos", &MouseControl::lastPos)
      .State("distancePos", &MouseControl::distancePos)
      .Field("distance", &MouseControl::distance)
      .State("currentDir", &MouseControl::currentDir)
      .State("circleTemp", &MouseControl::circleTemp)
      .State("currentDirection", &MouseControl::currentDirection)
      .Method("MouseDown", &MouseControl::MouseDown)
      .Method("MouseUp", &MouseControl::MouseUp)
      .Method("CheckControl", &MouseControl::CheckControl);
}

}  // namespace Dance
