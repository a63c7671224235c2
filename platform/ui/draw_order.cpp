#include "platform/ui/draw_order.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/ui_event_system.h"

namespace engine::ui {
namespace {

void AddNodes(DrawTree& tree, GameObject& object, int parent) {
  if (!object.activeSelf() || object.destroyed()) return;
  DrawTree::Node n;
  n.object = &object;
  n.parent = parent;
  n.graphicsBegin = static_cast<std::uint32_t>(tree.graphics.size());
  // The first component of each kind, as GetComponent finds it.
  for (const auto& c : object.components()) {
    Component* p = c.get();
    if (!n.isCanvas && p->As<Canvas>()) n.isCanvas = true;
    if (!n.rect) n.rect = p->As<const RectTransform>();
    if (!n.group) n.group = p->As<const CanvasGroup>();
    if (!n.mask) n.mask = p->As<const Mask>();
    if (auto* g = p->As<const Graphic>()) tree.graphics.push_back(g);
  }
  n.graphicsEnd = static_cast<std::uint32_t>(tree.graphics.size());
  const int self = static_cast<int>(tree.nodes.size());
  tree.nodes.push_back(n);
  for (const auto& child : object.children()) AddNodes(tree, *child, self);
}

std::shared_ptr<const DrawTree> BuildDrawTree(const Engine& engine) {
  auto tree = std::make_shared<DrawTree>();
  tree->version = engine.structureVersion();
  for (Canvas* c : engine.FindAll<Canvas>()) {
    GameObject* o = c->gameObject();
    if (!c->enabled() || o->destroyed() || !o->activeInHierarchy()) continue;
    if (o->parent() && CanvasOf(o->parent())) continue;  // nested: drawn with its parent canvas
    DrawTree::Root root;
    root.canvas = c;
    root.begin = static_cast<std::uint32_t>(tree->nodes.size());
    AddNodes(*tree, *o, -1);
    root.end = static_cast<std::uint32_t>(tree->nodes.size());
    tree->roots.push_back(root);
  }
  return tree;
}

}  // namespace

std::shared_ptr<const DrawTree> CurrentDrawTree(const Engine& engine) {
  const UiEventSystem* events = EventsOf(engine);
  if (!events) return BuildDrawTree(engine);
  if (!events->drawTree_ || events->drawTree_->version != engine.structureVersion())
    events->drawTree_ = BuildDrawTree(engine);
  return events->drawTree_;
}

void ForEachInDrawOrder(const Engine& engine, const std::function<void(const UiNode&)>& visit) {
  // Held for the walk: a visitor that changes the tree makes the next walk build a new one.
  const std::shared_ptr<const DrawTree> tree = CurrentDrawTree(engine);
  std::vector<const DrawTree::Root*> roots;
  roots.reserve(tree->roots.size());
  for (const DrawTree::Root& r : tree->roots) roots.push_back(&r);
  std::stable_sort(roots.begin(), roots.end(), [](const DrawTree::Root* a, const DrawTree::Root* b) {
    return a->canvas->sortingOrder < b->canvas->sortingOrder;
  });
  // below[i]: what node i hands its children (its own node, clipped by its mask).
  std::vector<UiNode> below(tree->nodes.size());
  for (const DrawTree::Root* r : roots) {
    UiNode root;
    root.canvasOrder = r->canvas->sortingOrder;
    // Groups above the canvas object still fade and block it.
    const GameObject* top = r->canvas->gameObject();
    root.alpha = top->parent() ? GroupAlpha(top->parent()) : 1.0f;
    for (std::uint32_t i = r->begin; i < r->end; ++i) {
      const DrawTree::Node& t = tree->nodes[i];
      UiNode node = t.parent < 0 ? root : below[static_cast<size_t>(t.parent)];
      node.object = t.object;
      node.frame = ChildFrame(node.frame, *t.object, t.isCanvas, t.rect);
      node.screenRect = CanvasToScreen(node.frame.CanvasRect());
      node.graphics = {tree->graphics.data() + t.graphicsBegin, t.graphicsEnd - t.graphicsBegin};
      node.mask = t.mask;
      if (const CanvasGroup* g = t.group; g && g->enabled()) {
        float a = std::clamp(g->alpha, 0.0f, 1.0f);
        node.alpha = g->ignoreParentGroups ? a : node.alpha * a;
        node.blocksRaycasts =
            g->ignoreParentGroups ? g->blocksRaycasts : node.blocksRaycasts && g->blocksRaycasts;
      }
      visit(node);
      UiNode& b = below[i];
      b = node;
      if (const Mask* m = t.mask; m && m->enabled())
        b.clip = node.clip ? Intersect(*node.clip, node.screenRect) : node.screenRect;
    }
  }
}

std::vector<DrawItem> CollectDrawList(const Engine& engine) {
  std::vector<DrawItem> out;
  ForEachInDrawOrder(engine, [&](const UiNode& n) {
    const bool hideOwn = n.mask && n.mask->enabled() && !n.mask->showMaskGraphic;
    if (hideOwn) return;
    for (const Graphic* g : n.graphics) {
      if (!g->enabled()) continue;
      Color color = g->color;
      color.a *= n.alpha;
      auto* image = dynamic_cast<const Image*>(g);
      out.push_back(
          {g, image ? image->FitRect(n.screenRect) : n.screenRect, color, n.clip, n.canvasOrder});
    }
  });
  return out;
}

GameObject* RaycastTopmost(const Engine& engine, Vec2 p) {
  GameObject* hit = nullptr;
  ForEachInDrawOrder(engine, [&](const UiNode& n) {
    if (!n.blocksRaycasts || !n.screenRect.Contains(p) || (n.clip && !n.clip->Contains(p))) return;
    for (const Graphic* g : n.graphics)
      if (g->enabled() && g->raycastTarget) {
        hit = n.object;
        return;
      }
  });
  return hit;
}

}  // namespace engine::ui
