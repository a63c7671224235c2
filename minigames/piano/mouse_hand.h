// A hand picture that follows the pointer: it appears where the finger goes down, pressed in a
// little (0.9) while the finger is down, and stands `dif` (reference pixels) from the pointer.
// SetImageHide, bound in the scene to the releases, puts it away.
#pragma once

#include "platform/core/class_instance.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine::ui {
class Image;
}

class MouseHand : public engine::Component, public engine::ClassInstance<MouseHand> {
 public:
  engine::Vec3 dif;  // offset from the pointer, reference pixels (x right, y down the screen)

  void Awake() override;
  void Update(float dt) override;
  void SetImageHide();

  static void Reflect(engine::TypeBuilder<MouseHand>& t);

 private:
  engine::ui::Image* image_ = nullptr;
};
