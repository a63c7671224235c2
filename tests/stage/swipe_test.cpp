// Which way a release swipes: long enough on an axis the game reads, the longer travel, equal
// travel horizontal, a tap or short drag keeping the last long swipe's direction.
#include <gtest/gtest.h>

#include <limits>

#include "stage/swipe.h"

namespace {

using stage::JudgeSwipe;
using stage::SwipeAxes;
using stage::SwipeDir;

// Feeds a table of releases from one fixed press point to JudgeSwipe and compares the directions
// it returns. The shortest travel that counts is 50. The previous direction is passed in rather
// than remembered, so the rows are independent and may be reordered.
TEST(Swipe, ReleasesAreJudgedByTravelAxesAndTheLastLongSwipe) {
  const float kNan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    SwipeAxes axes;
    engine::Vec2 to;  // the release, pressed at (500, 900)
    // Where the release is long enough to count as a swipe, previous differs from expected, so
    // handing back the old direction cannot pass.
    SwipeDir previous, expected;
  };
  // Screen y grows downwards, so a release at y 700 lies 200 above the press and reads as up. At
  // (600, 800) both axes travel 100 and the sideways one wins; at (900, 800) with kVertical the
  // 400 sideways is ignored and 100 upwards decides.
  const Case cases[] = {
      {"up the screen", SwipeAxes::kFourWay, {500, 700}, SwipeDir::kLeft, SwipeDir::kUp},
      {"down the screen", SwipeAxes::kFourWay, {510, 1100}, SwipeDir::kLeft, SwipeDir::kDown},
      {"to the right", SwipeAxes::kFourWay, {800, 880}, SwipeDir::kUp, SwipeDir::kRight},
      {"to the left", SwipeAxes::kFourWay, {200, 950}, SwipeDir::kUp, SwipeDir::kLeft},
      {"equal travel is horizontal", SwipeAxes::kFourWay, {600, 800}, SwipeDir::kUp, SwipeDir::kRight},
      {"exactly the distance counts", SwipeAxes::kFourWay, {500, 850}, SwipeDir::kLeft, SwipeDir::kUp},
      {"a tap keeps the last", SwipeAxes::kFourWay, {500, 900}, SwipeDir::kDown, SwipeDir::kDown},
      {"a short drag keeps the last", SwipeAxes::kFourWay, {540, 870}, SwipeDir::kRight, SwipeDir::kRight},
      {"before any swipe: left", SwipeAxes::kFourWay, {505, 905}, SwipeDir::kLeft, SwipeDir::kLeft},
      {"vertical ignores sideways", SwipeAxes::kVertical, {900, 880}, SwipeDir::kLeft, SwipeDir::kLeft},
      {"vertical reads a slanted up", SwipeAxes::kVertical, {900, 800}, SwipeDir::kLeft, SwipeDir::kUp},
      {"vertical down", SwipeAxes::kVertical, {500, 951}, SwipeDir::kUp, SwipeDir::kDown},
      {"nonsense keeps the last", SwipeAxes::kFourWay, {kNan, 100}, SwipeDir::kUp, SwipeDir::kUp},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JudgeSwipe({500, 900}, c.to, 50, c.axes, c.previous), c.expected) << c.name;
}

}  // namespace
