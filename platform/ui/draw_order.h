// The interface in the order it is drawn: canvases by sortingOrder (ties: scene order), then each
// canvas depth-first, a parent before its children and later siblings above earlier ones. Nested
// canvases draw in place, as part of the canvas holding them. Hit-testing uses the same order:
// the last element drawn under the pointer is the one on top.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Graphic;

struct UiNode {
  GameObject* object = nullptr;
  LayoutFrame frame;
  Rect screenRect;           // scaled, y down
  std::optional<Rect> clip;  // masks above, screen space
  float alpha = 1.0f;        // product of the canvas groups down to here
  bool blocksRaycasts = true;
  int canvasOrder = 0;  // sortingOrder of the root canvas
};

// Visits every active object below the enabled canvases in draw order.
void ForEachInDrawOrder(const Engine& engine, const std::function<void(const UiNode&)>& visit);

// What the renderer draws, bottom first.
struct DrawItem {
  const Graphic* graphic = nullptr;
  Rect rect;                 // screen, y down
  Color color;               // alpha includes the canvas groups
  std::optional<Rect> clip;  // screen, y down
  int canvasOrder = 0;
};
std::vector<DrawItem> CollectDrawList(const Engine& engine);

// The topmost enabled raycast target under a screen point, or null.
GameObject* RaycastTopmost(const Engine& engine, Vec2 screenPoint);

}  // namespace engine::ui
