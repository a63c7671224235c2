/*
 * Works out where an interface collider lies on the screen and registers it with ScenePhysics
 * while it is enabled. ScreenShape finds the element's chain of ancestors, asks the subclass for a
 * rect in layout units through LayoutShape, then converts that to a screen quad or circle. The
 * chain and the finished shape are cached in mutable members, so an unchanged element costs only
 * the comparisons.
 */
#include "platform/physics/scene/colliders_2d.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/physics/scene/pose_chain.h"
#include "platform/physics/scene/scene_physics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

bool Finite(float v) {
  return std::isfinite(v);
}
bool Finite(Vec2 v) {
  return Finite(v.x) && Finite(v.y);
}

// The middle of a shape moved by `offset` from the middle of the element.
Vec2 CentreOf(const Rect& element, Vec2 offset) {
  return {element.x + element.width * 0.5f + offset.x,
          element.y + element.height * 0.5f + offset.y};
}

}  // namespace

std::optional<Shape2D> Collider2D::ScreenShape() const {
  const GameObject& object = *gameObject();
  auto warn = [&](const std::string& message) {
    // One flag serves all the messages, so a collider logs only the first problem it meets.
    if (warned_) return;
    warned_ = true;
    Log::Error("physics", object.Path() + ": " + type().name + " " + message);
  };
  // The canvas, the frame and the turns from one walk up the tree, kept while the tree stands.
  const uint64_t version = object.engine().treeVersion();
  if (chainVersion_ != version) {
    chain_.Find(object);
    chainVersion_ = version;
    // The kept shape came from the old chain, so it must not outlive it even if the new placement
    // looks the same.
    kept_.reset();
  }
  const ui::ElementChain& chain = chain_;
  const ui::Canvas* canvas = chain.drawingCanvas();
  if (!canvas) {
    warn("is not below a canvas and meets nothing");
    return std::nullopt;
  }
  // A disabled canvas is a normal state, so it gives no shape and no log entry.
  if (!canvas->enabled()) return std::nullopt;
  if (!Finite(offset)) {
    warn("offset must be finite");
    return std::nullopt;
  }
  // Nothing it is made from has changed, to the bit: the shape of last time is the answer.
  const bool moved = chain_.Place();
  const Vec2 extent = Extent();
  if (!moved && kept_ && SameBits(keptOffset_, offset) && SameBits(keptExtent_, extent)) return kept_;
  // Cleared before LayoutShape can fail, so bad sizes leave nothing kept and the next call tries
  // again instead of returning the old shape.
  kept_.reset();
  ui::LayoutFrame frame = chain.frame();
  std::string problem;
  const std::optional<Rect> local = LayoutShape(frame.rect, &problem);
  if (!local) {
    warn(problem);
    return std::nullopt;
  }
  frame.rect = *local;
  const Rect screen = ui::CanvasToScreen(frame.CanvasRect());
  // Without turned corners the plain screen rect is used. Its corners run around the edge, so 0
  // and 2 are opposite; the circle's centre below relies on that.
  const std::array<Vec2, 4> corners =
      chain.TurnedCorners(screen)
          .value_or(std::array<Vec2, 4>{Vec2{screen.x, screen.y},
                                        Vec2{screen.x + screen.width, screen.y},
                                        Vec2{screen.x + screen.width, screen.y + screen.height},
                                        Vec2{screen.x, screen.y + screen.height}});
  if (!round()) {
    kept_ = Quad2D{corners};
  } else {
    // The midpoint of a diagonal: corners (100, 200) and (300, 400) give (200, 300).
    const Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    // The absolute value keeps a flipped element's radius positive: a local width of 40 at scale
    // (-1.5, 1) gives 20 * 1.5 = 30.
    const float scale = std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    kept_ = Circle2D{centre, local->width * 0.5f * scale};
  }
  // Stored only along with a finished shape, as the inputs the next call compares against.
  keptOffset_ = offset;
  keptExtent_ = extent;
  return kept_;
}

void Collider2D::OnEnable() {
  simulated_ = true;
  if (ScenePhysics* physics = ScenePhysics::Of(gameObject()->engine())) physics->Join(*this);
}
void Collider2D::OnDisable() {
  Leave();
}
void Collider2D::OnDestroy() {
  Leave();
}

void Collider2D::Leave() {
  // Makes the second of OnDisable and OnDestroy do nothing, so each enabled stretch is left once.
  if (!simulated_) return;
  simulated_ = false;
  if (ScenePhysics* physics = ScenePhysics::Of(gameObject()->engine())) physics->Leave(*this);
}

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
  t.Field("offset", &Collider2D::offset).Field("isTrigger", &Collider2D::isTrigger);
}

std::optional<Rect> BoxCollider2D::LayoutShape(const Rect& element, std::string* problem) const {
  // NaN passes a "< 0" test, so finiteness is checked separately.
  if (!Finite(size) || size.x < 0 || size.y < 0) {
    *problem = "size must be >= 0 (0 takes the element's own)";
    return std::nullopt;
  }
  // Each axis falls back on its own: size (0, 30) on a 200 by 50 element gives 200 by 30.
  const float w = size.x > 0 ? size.x : element.width;
  const float h = size.y > 0 ? size.y : element.height;
  const Vec2 c = CentreOf(element, offset);
  return Rect{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
  t.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}

std::optional<Rect> CircleCollider2D::LayoutShape(const Rect& element, std::string* problem) const {
  if (!Finite(radius) || radius < 0) {
    *problem = "radius must be >= 0 (0 takes half the element's shorter side)";
    return std::nullopt;
  }
  // A zero radius on an 80 by 60 element gives 30. The result is returned as a square, whose width
  // ScreenShape halves to get the radius back.
  const float r = radius > 0 ? radius : std::min(element.width, element.height) * 0.5f;
  const Vec2 c = CentreOf(element, offset);
  return Rect{c.x - r, c.y - r, 2 * r, 2 * r};
}

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
  t.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
