// The pulse of a key's hint picture: from the scene's start it swells to 1.05 and back, endlessly.
// Whether the hint shows is the keyboard's business (it enables and disables the picture).
#pragma once

#include "platform/core/component.h"

namespace Piano {

class HandTutorial : public engine::Component {
 public:
  void Start() override;

  static void Reflect(engine::TypeBuilder<HandTutorial>& t);
};

}  // namespace Piano
