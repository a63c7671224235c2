// A scrolling list or map: dragging moves the content, which never leaves a gap at the viewport's
// edges; after a release it keeps coasting and slows down (inertia). Content smaller than the
// viewport along an axis does not scroll along it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_handler.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Component, public PointerHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // null: this object's own rect
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second of coasting
  Vec2 velocity;                    // anchoredPosition units per second (y up)

  bool dragging() const { return dragging_; }
  // 0..1 per axis: x 0 shows the left end, y 0 the bottom end.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 n);
  void SetVerticalNormalizedPosition(float y);
  void SetHorizontalNormalizedPosition(float x);
  void StopMovement() { velocity = {0, 0}; }
  // Moves the content by `delta` (anchoredPosition units), kept inside the bounds; returns the
  // movement made.
  Vec2 MoveContent(Vec2 delta);

  unsigned PointerKinds() const override { return kPointerDrag; }
  void OnPotentialDrag(PointerData&) override { StopMovement(); }
  void OnBeginDrag(PointerData&) override;
  void OnDrag(PointerData& p) override;
  void OnEndDrag(PointerData&) override;
  void Update(float dt) override;
  void OnEnable() override { OnDisable(); }
  void OnDisable() override;

  static void Reflect(TypeBuilder<ScrollRect>& t);

 private:
  const GameObject* ViewportObject() const;
  bool dragging_ = false;
  Vec2 frameMove_;  // moved by drags since the last Update
};

}  // namespace engine::ui
