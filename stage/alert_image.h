// The red flash over the whole screen when a jury member crosses out. Fully transparent until then.
#pragma once

#include "platform/core/class_instance.h"
#include "platform/core/component.h"

namespace engine::ui {
class Image;
}

class AlertImage : public engine::Component, public engine::ClassInstance<AlertImage> {
 public:
  void Start() override;
  // Up to half opacity, a dip to 0.3 and back, gone 1.3 s after the alert.
  void Alert();

  static void Reflect(engine::TypeBuilder<AlertImage>& t);

 private:
  engine::ui::Image* image = nullptr;
};
