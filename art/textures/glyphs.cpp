/*
 * Builds the small marks from capsules, boxes, circles and polygons, each as a distance that is
 * negative inside the shape. Joining parts is a min and cutting them is a max, so a caller can go
 * on growing, clipping or merging the result. Offsets are taken from the centre c, with y growing
 * downwards, and are multiplied by the scale or size. The two canvas functions fill such distances
 * directly, the lock in three layers.
 */
#include "art/textures/glyphs.h"

namespace art::glyphs {

using namespace paint;

float CheckSdf(Vec2 p, Vec2 c, float s) {
  const Vec2 a{c.x - 30 * s, c.y + 2 * s}, b{c.x - 8 * s, c.y + 24 * s},
      e{c.x + 32 * s, c.y - 22 * s};
  return std::min(paint::Capsule(p, a, b, 11 * s), paint::Capsule(p, b, e, 11 * s));
}

float CrossSdf(Vec2 p, Vec2 c, float size, float thickness) {
  const float h = size * 0.5f;
  return std::min(paint::Capsule(p, {c.x - h, c.y - h}, {c.x + h, c.y + h}, thickness),
                  paint::Capsule(p, {c.x - h, c.y + h}, {c.x + h, c.y - h}, thickness));
}

float PersonSdf(Vec2 p, Vec2 c, float s) {
  const float head = paint::Circle(p, {c.x, c.y - 16 * s}, 19 * s);
  // Shoulders: a wide rounded dome cut flat at the bottom.
  const float body =
      std::max(paint::Ellipse(p, {c.x, c.y + 34 * s}, {36 * s, 30 * s}), p.y - (c.y + 36 * s));
  return std::min(head, body - 0.0f);
}

float SpeakerSdf(Vec2 p, Vec2 c, float s) {
  const float box = paint::Box(p, {c.x - 20 * s, c.y}, {11 * s, 13 * s}, 4 * s);
  const Vec2 cone[4] = {{c.x - 16 * s, c.y - 12 * s},
                        {c.x + 8 * s, c.y - 30 * s},
                        {c.x + 8 * s, c.y + 30 * s},
                        {c.x - 16 * s, c.y + 12 * s}};
  return std::min(box, paint::Polygon(p, cone) - 3 * s);
}

float PadlockBodySdf(Vec2 p, Vec2 c, float s) {
  return paint::Box(p, {c.x, c.y + 12 * s}, {30 * s, 24 * s}, 9 * s);
}

float PadlockShackleSdf(Vec2 p, Vec2 c, float s) {
  // The ring's centre is 10 above c and the body's top edge 12 above it, so at scale 1 the cut
  // ends of the arc and the legs lie behind the body.
  const Vec2 top{c.x, c.y - 10 * s};
  const float arc = paint::Ring(paint::Circle(p, top, 19 * s), 6 * s);
  // Keep the upper half of the ring and its legs down into the body.
  const float upper = std::max(arc, p.y - top.y);
  const float legs = std::min(paint::Box(p, {c.x - 19 * s, c.y - 2 * s}, {6 * s, 9 * s}),
                              paint::Box(p, {c.x + 19 * s, c.y - 2 * s}, {6 * s, 9 * s}));
  return std::min(upper, legs);
}

float ArrowSdf(Vec2 p, Vec2 c, float size) {
  // For size 104, h is 52 and r about 6.2, so the arrow runs from 46.8 left of c to about 48.9
  // right of it.
  const float h = size * 0.5f;
  const float shaft = paint::Box(p, {c.x - h * 0.28f, c.y}, {h * 0.5f, h * 0.2f});
  const Vec2 head[3] = {{c.x + h * 0.05f, c.y - h * 0.62f},
                        {c.x + h * 0.82f, c.y},
                        {c.x + h * 0.05f, c.y + h * 0.62f}};
  // Rounded by growing both by a few pixels.
  const float r = size * 0.06f;
  return std::min(shaft, paint::Polygon(p, head)) - r;
}

void Check(Canvas& canvas, Vec2 c, float scale, Rgba colour) {
  canvas.Fill([&](Vec2 p) { return CheckSdf(p, c, scale); }, colour);
}

void LockMark(Canvas& canvas, Vec2 c, float scale, Rgba colour) {
  // The shackle goes first so that the body covers its legs, and the keyhole last because it lies
  // on the body.
  canvas.Fill([&](Vec2 p) { return PadlockShackleSdf(p, c, scale); }, colour);
  canvas.Fill([&](Vec2 p) { return PadlockBodySdf(p, c, scale); }, colour);
  const Rgba hole = Shade(Rgba{0.6f, 0.56f, 0.72f, 1}, -0.2f);
  canvas.Fill(
      [&](Vec2 p) {
        return std::min(paint::Circle(p, {c.x, c.y + 8 * scale}, 6 * scale),
                        paint::Box(p, {c.x, c.y + 18 * scale}, {2.5f * scale, 8 * scale}, 2));
      },
      hole);
}

}  // namespace art::glyphs
