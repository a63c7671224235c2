// A camera: where the stage is seen from (its object's transform), how wide, and the background.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

struct Image;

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

  // Renders a camera off-screen into a width x height picture: RGB, rows bottom first, as read
  // back from the GPU. The renderer installs it; while it is empty (headless runs) the photo
  // service takes a black picture of the right size.
  static std::function<std::shared_ptr<Image>(Camera&, int width, int height)> offscreenRenderer;

  static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace engine
