#include "platform/ui/draw_order.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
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

// The root canvases below `object` in scene order: a canvas on an active object, not inside
// another canvas (those draw with the canvas holding them), enabled or not.
void AddRoots(DrawTree& tree, GameObject& object) {
  bool hasCanvas = false;
  for (const auto& c : object.components()) {
    auto* canvas = c->As<Canvas>();
    if (!canvas) continue;
    hasCanvas = true;
    if (object.destroyed() || !object.activeInHierarchy()) continue;
    DrawTree::Root root;
    root.canvas = canvas;
    root.begin = static_cast<std::uint32_t>(tree.nodes.size());
    AddNodes(tree, object, -1);
    root.end = static_cast<std::uint32_t>(tree.nodes.size());
    tree.roots.push_back(root);
  }
  // Below a canvas every canvas is nested; below an inactive object nothing is active.
  if (hasCanvas || !object.activeSelf()) return;
  for (const auto& child : object.children()) AddRoots(tree, *child);
}

// Whether `object` or anything below it holds a canvas.
bool HoldsCanvas(const GameObject& object) {
  if (object.GetComponent<Canvas>()) return true;
  for (const auto& child : object.children())
    if (HoldsCanvas(*child)) return true;
  return false;
}

// `old` with the lists of the roots marked in `stale` made again (kRemake) or rid of the objects
// in `gone` and what was below them (kPrune), and the others as they were. `gone` is only
// compared with: those objects may have been freed since.
constexpr char kPrune = 1, kRemake = 2;
std::shared_ptr<const DrawTree> Remake(const DrawTree& old, const std::vector<char>& stale,
                                       const std::vector<const GameObject*>& gone) {
  auto tree = std::make_shared<DrawTree>();
  tree->roots.reserve(old.roots.size());
  tree->nodes.reserve(old.nodes.size());
  tree->graphics.reserve(old.graphics.size());
  for (size_t r = 0; r < old.roots.size(); ++r) {
    DrawTree::Root root = old.roots[r];
    const std::uint32_t begin = static_cast<std::uint32_t>(tree->nodes.size());
    if (stale[r] == kRemake) {
      AddNodes(*tree, *root.canvas->gameObject(), -1);
    } else {
      // The new index of each old node (-1: gone with an object destroyed at or above it).
      std::vector<int> at(stale[r] == kPrune ? root.end - root.begin : 0, -1);
      for (std::uint32_t i = root.begin; i < root.end; ++i) {
        DrawTree::Node n = old.nodes[i];
        if (stale[r] == kPrune) {
          const int parent = n.parent >= 0 ? at[static_cast<size_t>(n.parent) - root.begin] : 0;
          if (parent < 0 || std::find(gone.begin(), gone.end(), n.object) != gone.end()) continue;
          at[i - root.begin] = static_cast<int>(tree->nodes.size());
          if (n.parent >= 0) n.parent = parent;
        } else if (n.parent >= 0) {
          n.parent = static_cast<int>(n.parent + (static_cast<std::int64_t>(begin) - root.begin));
        }
        const std::uint32_t g = static_cast<std::uint32_t>(tree->graphics.size());
        tree->graphics.insert(tree->graphics.end(), old.graphics.begin() + n.graphicsBegin,
                              old.graphics.begin() + n.graphicsEnd);
        n.graphicsEnd = g + (n.graphicsEnd - n.graphicsBegin);
        n.graphicsBegin = g;
        tree->nodes.push_back(n);
      }
    }
    root.begin = begin;
    root.end = static_cast<std::uint32_t>(tree->nodes.size());
    tree->roots.push_back(root);
  }
  return tree;
}

}  // namespace

std::shared_ptr<const DrawTree> BuildDrawTree(const Engine& engine) {
  auto tree = std::make_shared<DrawTree>();
  for (const auto& r : engine.roots()) AddRoots(*tree, *r);
  return tree;
}

DrawTreeKeeper::DrawTreeKeeper(Engine& engine) : engine_(engine) { engine_.AddTreeWatcher(this); }
DrawTreeKeeper::~DrawTreeKeeper() { engine_.RemoveTreeWatcher(this); }

void DrawTreeKeeper::TreeChanged(const GameObject* where) {
  if (whole_) return;
  if (!where) {
    whole_ = true;
    return;
  }
  // The outermost canvas at or above `where`: the root whose list holds it.
  const GameObject* top = nullptr;
  for (const GameObject* o = where; o; o = o->parent())
    if (o->GetComponent<Canvas>()) top = o;
  if (!top) {
    // Outside every canvas, only a change to what holds one can change the roots.
    if (HoldsCanvas(*where)) whole_ = true;
    return;
  }
  if (top == where) {
    whole_ = true;
    return;
  }
  // A canvas that is no root of the tree is not drawn (its object or one above it is off or
  // destroyed), and nothing below it changes that. Below a destroyed object nothing is drawn,
  // whatever else changes there: only its nodes go.
  const char how = where->destroyed() ? kPrune : kRemake;
  if (how == kPrune) {
    // A tree nobody looks at for long is made afresh rather than remembering every loss.
    if (gone_.size() >= 256) {
      whole_ = true;
      return;
    }
    gone_.push_back(where);
  }
  for (size_t r = 0; r < tree_->roots.size(); ++r)
    if (tree_->roots[r].canvas->gameObject() == top) {
      stale_[r] = std::max(stale_[r], how);
      anyStale_ = true;
    }
}

std::shared_ptr<const DrawTree> DrawTreeKeeper::Current() {
  if (whole_ || !tree_) {
    tree_ = BuildDrawTree(engine_);
    whole_ = false;
    gone_.clear();
    stale_.assign(tree_->roots.size(), 0);
    anyStale_ = false;
  } else if (anyStale_) {
    tree_ = Remake(*tree_, stale_, gone_);
    std::fill(stale_.begin(), stale_.end(), 0);
    gone_.clear();
    anyStale_ = false;
  }
#ifndef NDEBUG
  // Debug builds check that every change to the tree reached the kept one.
  if (!(*tree_ == *BuildDrawTree(engine_))) {
    Log::Error("ui", "the kept draw tree missed a change to the object tree");
    std::abort();
  }
#endif
  return tree_;
}

namespace {

// The enabled root canvases in draw order: by sorting order, scene order among equals.
void SortRoots(const DrawTree& tree, std::vector<const DrawTree::Root*>& roots) {
  roots.clear();
  for (const DrawTree::Root& r : tree.roots)
    if (r.canvas->enabled()) roots.push_back(&r);
  std::stable_sort(roots.begin(), roots.end(), [](const DrawTree::Root* a, const DrawTree::Root* b) {
    return a->canvas->sortingOrder < b->canvas->sortingOrder;
  });
}

// Whether a node takes pointers, given what its parent hands down and its own canvas group.
bool BlocksRaycasts(bool fromParent, const CanvasGroup* g) {
  if (!g || !g->enabled()) return fromParent;
  return g->ignoreParentGroups ? g->blocksRaycasts : fromParent && g->blocksRaycasts;
}

// What a walk works in: its own per walk, since a visitor may walk again.
struct WalkScratch {
  std::vector<const DrawTree::Root*> roots;
  std::vector<UiNode> below;  // below[i]: what node i hands its children
};

// Visits the nodes in draw order.
template <class Visit>
void Walk(const DrawTree& tree, WalkScratch& scratch, Visit&& visit) {
  std::vector<const DrawTree::Root*>& roots = scratch.roots;
  SortRoots(tree, roots);
  std::vector<UiNode>& below = scratch.below;
  if (below.size() < tree.nodes.size()) below.resize(tree.nodes.size());
  for (const DrawTree::Root* r : roots) {
    UiNode root;
    root.canvasOrder = r->canvas->sortingOrder;
    // Groups above the canvas object still fade and block it.
    const GameObject* top = r->canvas->gameObject();
    root.alpha = top->parent() ? GroupAlpha(top->parent()) : 1.0f;
    for (std::uint32_t i = r->begin; i < r->end; ++i) {
      const DrawTree::Node& t = tree.nodes[i];
      UiNode& b = below[i];
      b = t.parent < 0 ? root : below[static_cast<size_t>(t.parent)];
      b.object = t.object;
      b.frame = ChildFrame(b.frame, *t.object, t.isCanvas, t.rect);
      b.screenRect = CanvasToScreen(b.frame.CanvasRect());
      b.graphics = {tree.graphics.data() + t.graphicsBegin, t.graphicsEnd - t.graphicsBegin};
      b.mask = t.mask;
      if (const CanvasGroup* g = t.group; g && g->enabled()) {
        float a = std::clamp(g->alpha, 0.0f, 1.0f);
        b.alpha = g->ignoreParentGroups ? a : b.alpha * a;
      }
      b.blocksRaycasts = BlocksRaycasts(b.blocksRaycasts, t.group);
      visit(static_cast<const UiNode&>(b));
      if (const Mask* m = t.mask; m && m->enabled())
        b.clip = b.clip ? Intersect(*b.clip, b.screenRect) : b.screenRect;
    }
  }
}

}  // namespace

std::shared_ptr<const DrawTree> CurrentDrawTree(const Engine& engine) {
  const UiEventSystem* events = EventsOf(engine);
  if (!events) return BuildDrawTree(engine);
  return events->drawTree_.Current();
}

void ForEachInDrawOrder(const Engine& engine, const std::function<void(const UiNode&)>& visit) {
  // Held for the walk: a visitor that changes the tree makes the next walk build a new one.
  const std::shared_ptr<const DrawTree> tree = CurrentDrawTree(engine);
  WalkScratch scratch;
  Walk(*tree, scratch, visit);
}

std::vector<DrawItem> CollectDrawList(const Engine& engine) {
  std::vector<DrawItem> out;
  const std::shared_ptr<const DrawTree> tree = CurrentDrawTree(engine);
  WalkScratch scratch;
  Walk(*tree, scratch, [&](const UiNode& n) {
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

namespace {

// Walks the draw order backwards from the top, so the first hit is the answer; a node's rect
// (and its ancestors') is only worked out when it has a graphic that takes pointers.
class TopmostSearch {
 public:
  GameObject* Find(const DrawTree& tree, Vec2 p) {
    tree_ = &tree;
    if (stamp_.size() < tree.nodes.size()) {
      stamp_.resize(tree.nodes.size(), 0);
      state_.resize(tree.nodes.size());
    }
    if (++generation_ == 0) {  // wrapped: forget every stamp
      std::fill(stamp_.begin(), stamp_.end(), 0);
      generation_ = 1;
    }
    SortRoots(tree, roots_);
    for (auto r = roots_.rbegin(); r != roots_.rend(); ++r)
      for (std::uint32_t i = (*r)->end; i-- > (*r)->begin;) {
        const DrawTree::Node& t = tree.nodes[i];
        if (!TakesPointers(tree, t)) continue;
        const State& s = Eval(i);
        // A clip only narrows downwards: outside the parent's, nothing else below it is hit.
        const std::optional<Rect>* clip = t.parent < 0 ? nullptr : &state_[static_cast<size_t>(t.parent)].clip;
        if (clip && *clip && !(*clip)->Contains(p)) {
          i = static_cast<std::uint32_t>(t.parent) + 1;
          continue;
        }
        if (s.blocksRaycasts && s.screenRect.Contains(p)) return t.object;
      }
    return nullptr;
  }

 private:
  struct State {
    LayoutFrame frame;
    Rect screenRect;
    std::optional<Rect> clip;  // what the node hands its children
    bool blocksRaycasts = true;
  };

  static bool TakesPointers(const DrawTree& tree, const DrawTree::Node& t) {
    for (std::uint32_t g = t.graphicsBegin; g < t.graphicsEnd; ++g)
      if (tree.graphics[g]->enabled() && tree.graphics[g]->raycastTarget) return true;
    return false;
  }

  const State& Eval(std::uint32_t i) {
    State& s = state_[i];
    if (stamp_[i] == generation_) return s;
    const DrawTree::Node& t = tree_->nodes[i];
    if (t.parent < 0) s = State{};
    else s = Eval(static_cast<std::uint32_t>(t.parent));
    s.frame = ChildFrame(s.frame, *t.object, t.isCanvas, t.rect);
    s.screenRect = CanvasToScreen(s.frame.CanvasRect());
    s.blocksRaycasts = BlocksRaycasts(s.blocksRaycasts, t.group);
    if (const Mask* m = t.mask; m && m->enabled())
      s.clip = s.clip ? Intersect(*s.clip, s.screenRect) : s.screenRect;
    stamp_[i] = generation_;
    return s;
  }

  const DrawTree* tree_ = nullptr;
  std::uint32_t generation_ = 0;
  std::vector<std::uint32_t> stamp_;  // generation_ when state_ was worked out
  std::vector<State> state_;
  std::vector<const DrawTree::Root*> roots_;
};

}  // namespace

GameObject* RaycastTopmost(const Engine& engine, Vec2 p) {
  const std::shared_ptr<const DrawTree> tree = CurrentDrawTree(engine);
  // Nothing in a search raycasts again, so one per thread does.
  thread_local TopmostSearch search;
  return search.Find(*tree, p);
}

}  // namespace engine::ui
