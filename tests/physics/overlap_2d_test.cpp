// Overlap of the interface colliders' flat shapes: sharing area counts, touching does not.
#include "platform/physics/overlap_2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

// The corners go from (x, y) along +x and then +y, the same turning direction Turned gives, so a
// quad that runs the other way has to be spelled out by hand.
Quad2D Box(float x, float y, float w, float h) {
  return {{Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}}};
}
// A square of side `side` centred at (cx, cy), turned by `degrees`.
Quad2D Turned(float cx, float cy, float side, float degrees) {
  const float a = degrees * kDegToRad, h = side * 0.5f;
  Quad2D q;
  // Offsets from the centre before turning. With side 10 and 45 degrees, (-5, -5) turns to (0,
  // -7.07), so the square becomes a diamond whose points lie on the axes through its centre.
  const Vec2 local[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  for (int i = 0; i < 4; ++i)
    q.corners[i] = {cx + local[i].x * std::cos(a) - local[i].y * std::sin(a),
                    cy + local[i].x * std::sin(a) + local[i].y * std::cos(a)};
  return q;
}

TEST(Overlap2D, SharedAreaCountsTouchingDoesNot) {
  struct Case {
    std::string what;
    Shape2D a, b;
    bool overlap;
  } cases[] = {
      {"boxes side by side, edges touching", Box(0, 0, 10, 10), Box(10, 0, 10, 10), false},
      {"boxes sharing a sliver", Box(0, 0, 10, 10), Box(9.5f, 0, 10, 10), true},
      {"box inside a box", Box(0, 0, 100, 100), Box(40, 40, 5, 5), true},
      {"corners touching", Box(0, 0, 10, 10), Box(10, 10, 10, 10), false},
      // Their bounds overlap, the diamond's point falls short of the box by 10 - 7.07.
      {"diamond short of a box corner", Turned(0, 0, 10, 45), Box(5, 5, 10, 10), false},
      {"diamond reaching into a box", Turned(0, 0, 10, 45), Box(2, 2, 10, 10), true},
      {"the corners run the other way round", Box(0, 0, 10, 10),
       Quad2D{{Vec2{19, 0}, Vec2{9, 0}, Vec2{9, 10}, Vec2{19, 10}}}, true},
      {"circles a hair apart", Circle2D{{0, 0}, 5}, Circle2D{{10.01f, 0}, 5}, false},
      {"circles touching", Circle2D{{0, 0}, 5}, Circle2D{{10, 0}, 5}, false},
      {"circles overlapping", Circle2D{{0, 0}, 5}, Circle2D{{9, 0}, 5}, true},
      {"circle on a box edge", Circle2D{{15, 5}, 5}, Box(0, 0, 10, 10), false},
      {"circle dipping into a box edge", Circle2D{{14, 5}, 5}, Box(0, 0, 10, 10), true},
      // The circle's bounds cover the corner, the circle itself does not.
      {"circle off a box corner", Circle2D{{14, 14}, 5}, Box(0, 0, 10, 10), false},
      {"circle holding a box", Circle2D{{5, 5}, 50}, Box(0, 0, 10, 10), true},
      {"box holding a circle", Box(0, 0, 100, 100), Circle2D{{50, 50}, 1}, true},
      {"a box with no width", Box(5, 0, 0, 10), Box(0, 0, 10, 10), false},
      {"a circle with no radius", Circle2D{{5, 5}, 0}, Box(0, 0, 10, 10), false},
  };
  // Asked in both orders, because a pair may mix a circle with a quad and the answer must not
  // depend on which shape is passed first.
  for (const Case& c : cases) {
    EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.what;
    EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.what << " (the other way round)";
  }
}

TEST(Overlap2D, BoundsHoldTheShape) {
  // Whole numbers that floats hold exactly, so plain equality will do: 10 - 5, 20 - 5 and twice
  // the radius.
  const Rect circle = Bounds(Circle2D{{10, 20}, 5});
  EXPECT_EQ(circle.x, 5);
  EXPECT_EQ(circle.y, 15);
  EXPECT_EQ(circle.width, 10);
  // The points lie half a diagonal from the centre, 5 * sqrt(2) = 7.0711, so the bounds start at
  // -7.0711 and are 14.142 high. The sine and cosine round, hence the tolerance.
  const Rect diamond = Bounds(Turned(0, 0, 10, 45));
  EXPECT_NEAR(diamond.x, -7.0711f, 1e-3f);
  EXPECT_NEAR(diamond.height, 14.142f, 1e-3f);
}

}  // namespace
}  // namespace engine
