// Clips the children of its object to its rect (scroll views, round avatars). The renderer asks
// ClipRectFor; hit-testing ignores the clipped-away parts too.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine::ui {

class Mask : public Component {
 public:
  // False: the mask's own picture only clips and is not drawn.
  bool showMaskGraphic = true;

  // Screen rect (y down) its children are clipped to.
  Rect ClipRect() const;
  static void Reflect(TypeBuilder<Mask>& t);
};

// The intersection of the enabled masks above `object` (not its own), or nothing when unclipped.
std::optional<Rect> ClipRectFor(const GameObject* object);
// Intersection of two rects; an empty result has zero width or height.
Rect Intersect(Rect a, Rect b);

}  // namespace engine::ui
