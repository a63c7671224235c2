/*
 * Turns a press point and a release point into a swipe direction, or keeps the previous one.
 */
#include "stage/swipe.h"

#include <cmath>

namespace stage {

SwipeDir JudgeSwipe(engine::Vec2 pressed, engine::Vec2 released, float distance, SwipeAxes axes,
                    SwipeDir previous) {
  // How far the finger went; y grows down the screen.
  const float dx = released.x - pressed.x;
  const float dy = released.y - pressed.y;
  const float ax = std::fabs(dx), ay = std::fabs(dy);
  // A NaN fails each comparison below, so a four-way reading would otherwise end as kRight.
  if (!std::isfinite(ax) || !std::isfinite(ay)) return previous;
  const SwipeDir vertical = dy > 0 ? SwipeDir::kDown : SwipeDir::kUp;
  if (axes == SwipeAxes::kVertical) return ay >= distance ? vertical : previous;
  if (ax < distance && ay < distance) return previous;
  // With distance 100, a travel of (120, -150) is up.
  if (ax < ay) return vertical;
  return dx < 0 ? SwipeDir::kLeft : SwipeDir::kRight;
}

}  // namespace stage
