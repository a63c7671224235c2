// Reads the player's swipes on the swipe area (its press and release are bound to MouseDown and
// MouseUp) and answers the arrow waiting in the circle with them. The direction comes from the
// shared reader (stage/swipe.h): a tap or a short drag answers with the last long swipe's way.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "minigames/dance/direction.h"

namespace Dance {

class Circle;

class MouseControl : public engine::Component {
 public:
  float distance = 50;         // reference pixels a release must travel to set a direction
  Dir currentDir = Dir::left;  // the last swipe's direction

  void Start() override;
  void MouseDown();
  void MouseUp();
  // Answers the waiting arrow, if there is one, with currentDir.
  void CheckControl();

  static void Reflect(engine::TypeBuilder<MouseControl>& t);

 private:
  engine::Vec2 firstPos, lastPos, distancePos;
  Circle* circleTemp = nullptr;
  Direction* currentDirection = nullptr;  // the arrow judged last
};

}  // namespace Dance
