// A button's way to another scene by its list position, without the fader (shop, pose studio, back).
#pragma once

#include "platform/core/component.h"

class SceneLink : public engine::Component {
 public:
  void Load(int position);
  static void Reflect(engine::TypeBuilder<SceneLink>& t);
};
