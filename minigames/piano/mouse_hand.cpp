/*
 * Turns the pointer's place into an anchored position for the hand picture on each update, and
 * shows and shrinks the picture on a press. The image is looked up once, in Awake. A release only
 * restores the size; hiding is left to SetImageHide.
 */
#include "minigames/piano/mouse_hand.h"

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/core/reflect.h"

void MouseHand::Awake() {
  image_ = gameObject()->GetComponent<engine::ui::Image>();
}

void MouseHand::Update(float) {
  const engine::Input& input = gameObject()->engine().input();
  engine::Transform& t = transform();
  if (input.GetMouseButtonDown()) {
    t.localScale = {0.9f, 0.9f, 0.9f};
    if (image_) image_->SetEnabled(true);
  }
  if (input.GetMouseButtonUp()) t.localScale = {1, 1, 1};
  // The picture's pivot goes to the pointer plus the offset (a point anchor on its parent).
  auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  const engine::Vec2 screen = input.mousePosition() + engine::Vec2{dif.x, dif.y};
  // anchoredPosition counts from the anchor, so the anchor's canvas place is taken off. With a
  // parent at x 0, 1000 wide, and anchorMin.x 0.5, a canvas x of 620 gives 620 - 500 = 120.
  const engine::Rect parent = engine::ui::FrameOf(gameObject()->parent()).CanvasRect();
  const engine::Vec2 anchor{parent.x + rect->anchorMin.x * parent.width,
                            parent.y + rect->anchorMin.y * parent.height};
  rect->anchoredPosition = engine::ui::ScreenToCanvas(screen) - anchor;
}

void MouseHand::SetImageHide() {
  if (image_) image_->SetEnabled(false);
}

void MouseHand::Reflect(engine::TypeBuilder<MouseHand>& t) {
  t.Field("dif", &MouseHand::dif).Method("SetImageHide", &MouseHand::SetImageHide);
}
