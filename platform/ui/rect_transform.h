// Where an interface element sits: anchors and pivot in 0..1 of the parent's rect, an offset and a
// size, in canvas units (the 1080x1920 reference screen, y up, origin bottom-left). The object's
// localScale (and its ancestors') scales the element around its pivot: tweens pulse buttons that
// way. An object without a RectTransform takes its parent's rect; a Canvas always covers the whole
// screen.
#pragma once

#include <array>
#include <optional>
#include <vector>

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

class Canvas;

// An element and its ancestors looked up in one walk up the tree: the frames of the element and
// of each ancestor below its nearest canvas, and the canvas that draws it. The answers of FrameOf,
// TurnedCorners and a search for the outermost canvas, for code that needs several of them. Kept
// between uses (the interface colliders, every physics step), Find is needed again only when the
// tree changed (Engine::treeVersion); Place reads the rects, scales and turns afresh, and works a
// level's frame out again only when what it is made from (the level's rect fields, scale and
// turn, and the same of every level above) differs bit for bit from the last Place.
class ElementChain {
 public:
  ElementChain() = default;
  explicit ElementChain(const GameObject& object) {
    Find(object);
    Place();
  }

  // Looks up the element's ancestors below its nearest canvas, their rect transforms and the
  // drawing canvas.
  void Find(const GameObject& object);
  // Works out every level's frame from the rects and scales as they are now. False when every
  // level's rect fields, scale and turn are what they were at the last Place, bit for bit, so
  // the frames and the turned corners are exactly those of then.
  bool Place();

  // FrameOf the element (after Place).
  const LayoutFrame& frame() const { return count_ > 0 ? At(0).frame : whole_; }
  // The outermost canvas above the element (the element's own included): the one it is drawn
  // with, since nested canvases draw as part of the canvas holding them. Null when there is none.
  const Canvas* drawingCanvas() const { return drawing_; }
  // TurnedCorners of the element for a screen `rect` (after Place), with the turns as they are now.
  std::optional<std::array<Vec2, 4>> TurnedCorners(const Rect& rect) const;

 private:
  // A level's rotation with the sines and cosines it turns by, kept while the rotation stays the
  // same to the bit.
  struct Turn {
    Quat rotation{0, 0, 0, 1};
    bool turned = false;
    float cs = 1, sn = 0, fx = 1, fy = 1;
  };
  // What a level's frame and turn are made from, as of the last Place (floats only).
  struct Inputs {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float pressScale = 1;
    Vec3 scale;
    Quat rotation;
  };
  struct Level {
    const GameObject* object = nullptr;
    const RectTransform* rect = nullptr;
    LayoutFrame frame;
    Inputs inputs;
    mutable Turn turn;
  };
  // Keeps the level's inputs as they are now; true when any differed from those kept.
  static bool TakeInputs(Level& level);
  static constexpr int kInline = 8;
  Level& At(int i) { return i < kInline ? inline_[static_cast<size_t>(i)] : deeper_[static_cast<size_t>(i - kInline)]; }
  const Level& At(int i) const {
    return i < kInline ? inline_[static_cast<size_t>(i)] : deeper_[static_cast<size_t>(i - kInline)];
  }
  static const Turn& TurnOf(const GameObject& object, Turn& kept);

  int count_ = 0;  // levels: the element first, up to the child of its nearest canvas (or the root)
  std::array<Level, kInline> inline_;
  std::vector<Level> deeper_;  // levels past kInline
  const Canvas* drawing_ = nullptr;
  bool placed_ = false;  // the levels' frames and inputs hold the last Place since Find
  LayoutFrame whole_;
};

}  // namespace engine::ui
