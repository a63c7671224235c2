// A camera: where the stage is seen from (its object's transform), how wide, and the background.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  int depth = 0;  // cameras draw in increasing depth

  // Set by the photo service while it renders this camera into its own target.
  std::shared_ptr<void> targetTexture;

  // The first enabled camera of the loaded scenes with the lowest depth.
  static Camera* main();

  static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace engine
