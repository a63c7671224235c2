// A pulsing hint picture: from the scene's start it swells to 1.1 and back every 0.6 s, and it
// removes itself after `destroyDelay` seconds, so a hint says its piece and gets out of the way.
#pragma once

#include "platform/core/component.h"

class HandTutorial : public engine::Component {
 public:
  float destroyDelay = 6;

  void Start() override;

  static void Reflect(engine::TypeBuilder<HandTutorial>& t);
};
