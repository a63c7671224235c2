// The colours of one stage: its floor and the camera's background.
#pragma once

#include "platform/core/math.h"
#include "platform/core/reflect_fwd.h"

struct SceneConfig {
  engine::Color ground{0.55f, 0.35f, 0.25f, 1.0f};
  engine::Color backGround{0.2f, 0.12f, 0.3f, 1.0f};

  static void Reflect(engine::RecordBuilder<SceneConfig>& b);
};
