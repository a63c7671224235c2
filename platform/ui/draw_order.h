// The interface in the order it is drawn: canvases by sortingOrder (ties: scene order), then each
// canvas depth-first, a parent before its children and later siblings above earlier ones. Nested
// canvases draw in place, as part of the canvas holding them. Hit-testing uses the same order:
// the last element drawn under the pointer is the one on top.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/tree_watcher.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;

struct UiNode {
  GameObject* object = nullptr;
  LayoutFrame frame;
  Rect screenRect;           // scaled, y down
  std::optional<Rect> clip;  // masks above, screen space
  float alpha = 1.0f;        // product of the canvas groups down to here
  bool blocksRaycasts = true;
  int canvasOrder = 0;  // sortingOrder of the root canvas
  std::span<const Graphic* const> graphics;  // the object's graphics, enabled or not, in order
  const Mask* mask = nullptr;                // the object's mask, enabled or not
};

// Which objects the interface draws, in order, with the components the walk reads, so a walk
// computes rects and reads fields (sizes, alphas, sorting orders, which canvases and groups are
// enabled) but looks nothing up. Made again only where the object tree changed (DrawTreeKeeper).
struct DrawTree {
  struct Node {
    GameObject* object = nullptr;
    int parent = -1;  // index in nodes; -1 for a canvas at the root of its walk
    bool isCanvas = false;
    const RectTransform* rect = nullptr;
    const CanvasGroup* group = nullptr;
    const Mask* mask = nullptr;
    std::uint32_t graphicsBegin = 0, graphicsEnd = 0;  // in graphics
    bool operator==(const Node&) const = default;
  };
  // A canvas at the root of its walk (not inside another), enabled or not, on an active object;
  // a disabled one is passed over by the walks.
  struct Root {
    const Canvas* canvas = nullptr;
    std::uint32_t begin = 0, end = 0;  // its nodes, depth-first
    bool operator==(const Root&) const = default;
  };
  std::vector<Root> roots;  // in scene order
  std::vector<Node> nodes;
  std::vector<const Graphic*> graphics;
  bool operator==(const DrawTree&) const = default;
};
// The tree made afresh by a walk of the whole stage.
std::shared_ptr<const DrawTree> BuildDrawTree(const Engine& engine);
// The tree of the engine as it stands (kept by the interface event system when installed).
std::shared_ptr<const DrawTree> CurrentDrawTree(const Engine& engine);

// Keeps an engine's draw tree between uses, one list of nodes per root canvas. A change below a
// root canvas makes only that canvas's list again, at the next use, however many changes there
// were; a change that may add, remove or reorder root canvases (at a root canvas's object, above
// one, or anywhere for the scene builder) makes the whole tree again. Debug builds compare the
// kept tree with a fresh one on every use.
class DrawTreeKeeper final : public TreeWatcher {
 public:
  explicit DrawTreeKeeper(Engine& engine);
  ~DrawTreeKeeper();
  DrawTreeKeeper(const DrawTreeKeeper&) = delete;
  DrawTreeKeeper& operator=(const DrawTreeKeeper&) = delete;

  std::shared_ptr<const DrawTree> Current();
  void TreeChanged(const GameObject* where) override;

 private:
  Engine& engine_;
  std::shared_ptr<const DrawTree> tree_;
  bool whole_ = true;           // the whole tree is to be made again
  std::vector<char> stale_;     // per root of tree_: its list is to be pruned or made again
  std::vector<const GameObject*> gone_;  // destroyed since tree_ was made (never dereferenced)
  bool anyStale_ = false;
};

// Visits every active object below the enabled canvases in draw order. Objects a visitor adds
// are drawn from the next walk on.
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
