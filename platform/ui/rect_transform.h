// Where an interface element sits: anchors and pivot in 0..1 of the parent's rect, an offset and a
// size, in canvas units (the 1080x1920 reference screen, y up, origin bottom-left). The object's
// localScale (and its ancestors') scales the element around its pivot: tweens pulse buttons that
// way. An object without a RectTransform takes its parent's rect; a Canvas always covers the whole
// screen.
#pragma once

#include <array>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/core/math.h"

namespace engine::ui {

// The reference screen in canvas space.
constexpr Rect ReferenceRect() {
  return {0, 0, kReferenceWidth, kReferenceHeight};
}
// Canvas space (y up) <-> reference screen pixels (y down, origin top-left).
Rect CanvasToScreen(Rect canvasRect);
Vec2 ScreenToCanvas(Vec2 screenPoint);

// An element's unscaled rect and the map from its layout space to canvas space:
// canvas = layout * scale + offset, the product of the scales of the element and its ancestors.
struct LayoutFrame {
  Rect rect = ReferenceRect();
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};

  Vec2 ToCanvas(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  // The element's rect in canvas space (a negative scale mirrors; the result still has width,
  // height >= 0).
  Rect CanvasRect() const;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  // Extra scale while a button is held down; multiplies localScale so it never fights a tween.
  float pressScale = 1.0f;

  // The rect inside a parent rect, before any scale (layout space, y up).
  Rect LayoutRect(Rect parentRect) const;
  // Unscaled width and height.
  Vec2 size() const;
  // Scaled, in canvas space (y up).
  Rect CanvasRect() const;
  // Scaled, in reference screen pixels (y down): what hit-testing and drawing use.
  Rect ScreenRect() const;
  // A pointer movement (screen pixels, y down) in the units of anchoredPosition.
  Vec2 ScreenDeltaToAnchored(Vec2 screenDelta) const;

  void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }
  void SetSizeDelta(Vec2 s) { sizeDelta = s; }

  static void Reflect(TypeBuilder<RectTransform>& t);
};

// The frame of any stage object (see LayoutFrame); null gives the whole screen.
LayoutFrame FrameOf(const GameObject* object);
// The frame of `child` given its parent's frame (top-down walks over a canvas).
LayoutFrame ChildFrame(const LayoutFrame& parentFrame, const GameObject& child);
// The same with the child's own canvas and rect transform already looked up (null: none).
LayoutFrame ChildFrame(const LayoutFrame& parentFrame, const GameObject& child, bool isCanvas,
                       const RectTransform* rt);
Rect ScreenRectOf(const GameObject* object);

// Corners (top-left, top-right, bottom-right, bottom-left) of a screen `rect` turned by the
// rotations of the element and its parents below the canvas, each about its own pivot; nothing
// when none of them is turned. Rotation about z spins, about x and y foreshortens (a card flip).
// What the renderer draws and what the interface colliders test.
std::optional<std::array<Vec2, 4>> TurnedCorners(const GameObject& object, const Rect& rect);

}  // namespace engine::ui
