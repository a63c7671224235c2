// Keeps the photo service's object alive across scene loads.
#pragma once

#include "platform/core/component.h"

class ScrenShot : public engine::Component {
 public:
  void Start() override;
  static void Reflect(engine::TypeBuilder<ScrenShot>&) {}
};
