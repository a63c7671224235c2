// The hearts panel of practice levels: one heart empties per mistake; every level load refills them.
#pragma once

#include <vector>

#include "platform/core/class_instance.h"
#include "platform/core/component.h"

namespace engine::ui {
class Image;
}

class HealtProperties : public engine::Component, public engine::ClassInstance<HealtProperties> {
 public:
  std::vector<engine::ui::Image*> healts;  // in order; a heart is full while its alpha is exactly 1

  // Fades out the first full heart. A heart still fading counts as empty.
  void Decrement();
  // Every heart fades back to full over 0.3 s.
  void FillHealt();

  static void Reflect(engine::TypeBuilder<HealtProperties>& t);
};
