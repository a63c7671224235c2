// How close the tray is to losing a glass, shown on the tray itself: it warms from white to amber
// as the tilt nears the tray's limit (`rotMin`: a new impulse then throws a glass off) and pulses
// red beyond it, so a glass never goes without warning.
#pragma once

#include "platform/core/component.h"

namespace engine {
class MeshRenderer;
}

namespace Balance {

class GlassParent;

class TrayGlow : public engine::Component {
 public:
  GlassParent* tray = nullptr;
  engine::MeshRenderer* rim = nullptr;  // the tray mesh whose colour warms

  void Update(float dt) override;

  static void Reflect(engine::TypeBuilder<TrayGlow>& t);

 private:
  float clock_ = 0;
};

}  // namespace Balance
