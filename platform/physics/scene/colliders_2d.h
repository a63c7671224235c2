// Colliders for interface elements (objects with a RectTransform below a canvas): the arrows of a
// row and the hit circle they scroll through meet where they are drawn.
//
// Each physics step, after FixedUpdate has moved things, every enabled interface collider on an
// active object is placed on the reference screen (1080x1920 pixels, the space the canvases are
// drawn in, whatever canvas holds it), with the element's scale and the turns of the element and
// its parents as the renderer draws them. Every pair that overlaps (shares area: edges that only
// touch do not count) is a contact with the enter and exit calls of scene_physics.h:
// OnTriggerEnter/OnTriggerExit when either is a trigger, OnCollisionEnter/OnCollisionExit when
// neither is. Interface colliders never push anything and never meet the 3D colliders.
//
// Sizes are in the element's own layout units (those of sizeDelta), before its scale; `offset`
// moves the shape from the centre of the element's rect. A collider outside any canvas, or under a
// disabled one, is not drawn and so meets nothing (said once in the log when there is no canvas).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/overlap_2d.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Collider2D : public Component {
 public:
  Vec2 offset{0, 0};
  bool isTrigger = true;

  // Where the collider is now, in reference screen pixels (y down); nothing when it meets nothing
  // (no canvas, no area, or unusable sizes, which the log hears of once).
  std::optional<Shape2D> ScreenShape() const;

  // Between OnEnable and OnDisable: the collider takes part in the interface tests.
  bool simulated() const { return simulated_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<Collider2D>& t);

 protected:
  // The rect of the shape in the element's layout space (y up), or nothing when the sizes are
  // unusable (with `problem` saying why).
  virtual std::optional<Rect> LayoutShape(const Rect& elementRect, std::string* problem) const = 0;
  virtual bool round() const = 0;
  // The collider's own sizes (size, or radius and 0), which LayoutShape reads besides `offset`.
  virtual Vec2 Extent() const = 0;

 private:
  void Leave();
  bool simulated_ = false;
  mutable bool warned_ = false;
  // The element's ancestors and canvases, looked up again only when the tree has changed.
  mutable ui::ElementChain chain_;
  mutable uint64_t chainVersion_ = 0;
  // The last shape worked out, with the offset and sizes it was made with (none after a fault or
  // a new chain).
  mutable std::optional<Shape2D> kept_;
  mutable Vec2 keptOffset_, keptExtent_;
};

// A rectangle: `size` of zero on an axis takes the element's own width or height on that axis.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{0, 0};

  static void Reflect(TypeBuilder<BoxCollider2D>& t);

 protected:
  std::optional<Rect> LayoutShape(const Rect& elementRect, std::string* problem) const override;
  bool round() const override { return false; }
  Vec2 Extent() const override { return size; }
};

// A circle: a `radius` of zero takes half the element's shorter side (a round picture's edge). The
// element's larger scale scales it; flips and card turns leave it round.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0;

  static void Reflect(TypeBuilder<CircleCollider2D>& t);

 protected:
  std::optional<Rect> LayoutShape(const Rect& elementRect, std::string* problem) const override;
  bool round() const override { return true; }
  Vec2 Extent() const override { return {radius, 0}; }
};

}  // namespace engine
