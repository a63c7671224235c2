// Flat shapes of the interface colliders and whether two of them overlap. Plain geometry in any
// one plane (the game uses reference screen pixels); knows nothing of stage objects.
//
// Overlapping means sharing some area: shapes that only touch along an edge or at a point (two
// arrows laid side by side by a row layout) do not overlap. A shape with no area overlaps nothing.
#pragma once

#include <array>
#include <variant>

#include "platform/core/math.h"

namespace engine {

// A convex four-cornered shape, corners in order around it (either way round): a rectangle,
// possibly turned, or a parallelogram when a card flip foreshortens a turned one.
struct Quad2D {
  std::array<Vec2, 4> corners;
};
struct Circle2D {
  Vec2 centre;
  float radius = 0;
};
using Shape2D = std::variant<Quad2D, Circle2D>;

// The axis-aligned rectangle around the shape.
Rect Bounds(const Shape2D& shape);
bool Overlap(const Shape2D& a, const Shape2D& b);

}  // namespace engine
