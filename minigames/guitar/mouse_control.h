// Reads the player's swipes on the panel's input area (its press and release are bound to MouseDown
// and MouseUp) and hands each answer to the panel. Only the vertical travel counts: at least
// `distance` reference pixels sets the direction; a tap or a shorter drag is judged with the last
// long swipe's direction (left before the first, which never matches an arrow).
#pragma once

#include "minigames/guitar/dir.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace Guitar {

class MiniGame;

class MouseControl final : public engine::Component {
 public:
  MiniGame* miniGame = nullptr;
  float distance = 0;  // the shortest vertical travel that sets a direction, reference pixels

  void MouseDown();
  void MouseUp();
  // Judges the last swipe's direction against the current arrow.
  void CheckControl();

  static void Reflect(engine::TypeBuilder<MouseControl>& t);

 private:
  engine::Vec2 firstPos, lastPos, distancePos;  // press, release, press minus release
  Dir currentDir = Dir::left;        // the last swipe's direction
  Dir currentDirection = Dir::left;  // the arrow's, at the last check
};

}  // namespace Guitar
