/*
 * Fit works out the centred canvas rectangle, and the mapping methods then only apply its offset
 * and scale, with ToReference and FromReference undoing each other on a canvas that is not empty.
 */
#include "platform/render/letterbox.h"

#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int surface_width, int surface_height, float reference_width,
                         float reference_height) {
  Letterbox b;
  b.surface_width = surface_width > 0 ? surface_width : 0;
  b.surface_height = surface_height > 0 ? surface_height : 0;
  if (reference_width > 0) b.reference_width = reference_width;
  if (reference_height > 0) b.reference_height = reference_height;
  if (b.surface_width == 0 || b.surface_height == 0) return b;

  const double aspect = static_cast<double>(b.reference_width) / b.reference_height;
  const double surface_aspect = static_cast<double>(b.surface_width) / b.surface_height;
  if (surface_aspect > aspect) {
    // Wider than the canvas: bars left and right.
    b.height = b.surface_height;
    // A 1080x1920 reference in a 1920x1080 surface: 1080 * 0.5625 = 607.5 rounds to width 608, and
    // x becomes (1920 - 608) / 2 = 656.
    b.width = static_cast<int>(std::lround(b.surface_height * aspect));
  } else {
    b.width = b.surface_width;
    b.height = static_cast<int>(std::lround(b.surface_width / aspect));
  }
  // On a very thin surface the rounding can give 0, which empty() would take for no canvas.
  if (b.width < 1) b.width = 1;
  if (b.height < 1) b.height = 1;
  b.x = (b.surface_width - b.width) / 2;
  b.y = (b.surface_height - b.height) / 2;
  return b;
}

Vec2 Letterbox::ToReference(Vec2 surface) const {
  if (empty()) return {};
  return {(surface.x - x) / ScaleX(), (surface.y - y) / ScaleY()};
}

Vec2 Letterbox::FromReference(Vec2 reference) const {
  return {x + reference.x * ScaleX(), y + reference.y * ScaleY()};
}

Rect Letterbox::FromReference(Rect reference) const {
  const Vec2 p = FromReference(Vec2{reference.x, reference.y});
  return {p.x, p.y, reference.width * ScaleX(), reference.height * ScaleY()};
}

// Right and bottom edges are exclusive: with x 656 and width 608, a point at 1264 is already on
// the bar.
bool Letterbox::OnCanvas(Vec2 surface) const {
  return !empty() && surface.x >= x && surface.y >= y && surface.x < x + width &&
         surface.y < y + height;
}

}  // namespace engine
