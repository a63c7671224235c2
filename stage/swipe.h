// Reading a swipe: where the finger went down and where it came up say which way the player
// swiped. One reader for every swipe game (Guitar's up/down arrows, Dance's four arrows).
//
// A release whose travel reaches `distance` (reference pixels) on an axis the game reads sets the
// direction; a tap or a short drag keeps the direction of the last long swipe, so it is judged
// with that one (`previous`; left before the first long swipe, which no up/down arrow asks for).
// Four-way: the longer travel wins and equal travel counts as horizontal. Vertical: only the
// vertical travel counts, the horizontal is ignored.
#pragma once

#include "platform/core/math.h"

namespace stage {

// The values of the swipe games' own direction enums (`Guitar.Dir`, `Dance.Dir`).
enum class SwipeDir { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };

enum class SwipeAxes { kFourWay, kVertical };

// Positions are the interface's reference pixels: x to the right, y down the screen.
SwipeDir JudgeSwipe(engine::Vec2 pressed, engine::Vec2 released, float distance, SwipeAxes axes,
                    SwipeDir previous);

}  // namespace stage
