// Where the portrait reference canvas (1080x1920, y down, origin top-left) sits inside a window or
// render target of any size. The aspect is kept; whatever is left over becomes bars.
#pragma once

#include "platform/core/input.h"  // kReferenceWidth / kReferenceHeight
#include "platform/core/math.h"

namespace engine {

struct Letterbox {
  int surface_width = 0, surface_height = 0;
  // The canvas inside the surface in whole pixels, top-left origin.
  int x = 0, y = 0, width = 0, height = 0;
  float reference_width = kReferenceWidth, reference_height = kReferenceHeight;

  // The largest canvas of the reference aspect that fits, centred. An empty surface gives an
  // empty canvas (mapping then returns the origin instead of dividing by zero).
  static Letterbox Fit(int surface_width, int surface_height,
                       float reference_width = kReferenceWidth,
                       float reference_height = kReferenceHeight);

  bool empty() const { return width <= 0 || height <= 0; }
  // Surface pixels per reference pixel.
  float ScaleX() const { return empty() ? 0.0f : width / reference_width; }
  float ScaleY() const { return empty() ? 0.0f : height / reference_height; }

  Vec2 ToReference(Vec2 surface) const;
  Vec2 FromReference(Vec2 reference) const;
  Rect FromReference(Rect reference) const;
  // True when a surface point lies on the canvas rather than on a bar.
  bool OnCanvas(Vec2 surface) const;
};

}  // namespace engine
