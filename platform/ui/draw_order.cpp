#include "platform/ui/draw_order.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"

namespace engine::ui {
namespace {

void Walk(GameObject& object, const UiNode& parent,
          const std::function<void(const UiNode&)>& visit) {
  if (!object.activeSelf() || object.destroyed()) return;
  UiNode node = parent;
  node.object = &object;
  node.frame = ChildFrame(parent.frame, object);
  node.screenRect = CanvasToScreen(node.frame.CanvasRect());
  if (const CanvasGroup* g = object.GetComponent<CanvasGroup>(); g && g->enabled()) {
    float a = std::clamp(g->alpha, 0.0f, 1.0f);
    node.alpha = g->ignoreParentGroups ? a : node.alpha * a;
    node.blocksRaycasts =
        g->ignoreParentGroups ? g->blocksRaycasts : node.blocksRaycasts && g->blocksRaycasts;
  }
  visit(node);
  UiNode below = node;
  if (const Mask* m = object.GetComponent<Mask>(); m && m->enabled())
    below.clip = node.clip ? Intersect(*node.clip, node.screenRect) : node.screenRect;
  // By index: a visitor may add children (they are drawn from the next walk on).
  const auto& children = object.children();
  for (size_t i = 0, n = children.size(); i < n && i < children.size(); ++i)
    Walk(*children[i], below, visit);
}

}  // namespace

void ForEachInDrawOrder(const Engine& engine, const std::function<void(const UiNode&)>& visit) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : engine.FindAll<Canvas>()) {
    GameObject* o = c->gameObject();
    if (!c->enabled() || o->destroyed() || !o->activeInHierarchy()) continue;
    if (o->parent() && CanvasOf(o->parent())) continue;  // nested: drawn with its parent canvas
    canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (Canvas* c : canvases) {
    UiNode root;
    root.canvasOrder = c->sortingOrder;
    // Groups above the canvas object still fade and block it.
    root.alpha = c->gameObject()->parent() ? GroupAlpha(c->gameObject()->parent()) : 1.0f;
    Walk(*c->gameObject(), root, visit);
  }
}

std::vector<DrawItem> CollectDrawList(const Engine& engine) {
  std::vector<DrawItem> out;
  ForEachInDrawOrder(engine, [&](const UiNode& n) {
    const Mask* mask = n.object->GetComponent<Mask>();
    bool hideOwn = mask && mask->enabled() && !mask->showMaskGraphic;
    for (auto& c : n.object->components()) {
      auto* g = dynamic_cast<const Graphic*>(c.get());
      if (!g || !g->enabled() || hideOwn) continue;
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
    for (auto& c : n.object->components()) {
      auto* g = dynamic_cast<const Graphic*>(c.get());
      if (g && g->enabled() && g->raycastTarget) {
        hit = n.object;
        return;
      }
    }
  });
  return hit;
}

}  // namespace engine::ui
