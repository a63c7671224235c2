/*
 * Chooses the main camera and exposes camera settings to reflection. The choice is made afresh on
 * each call, so changes of depth or enabled state count at once.
 */
#include "platform/components/camera.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace engine {

std::function<std::shared_ptr<Image>(Camera&, int width, int height)> Camera::offscreenRenderer;

Camera* Camera::main() {
  Camera* best = nullptr;
  // The strict comparison keeps the first found of equal depths; null is returned when no camera
  // qualifies.
  for (Camera* c : Engine::Current().FindAll<Camera>())
    if (c->isActiveAndEnabled() && !c->gameObject()->destroyed() && (!best || c->depth < best->depth)) best = c;
  return best;
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("depth", &Camera::depth)
      .Getter("position", [](const Camera& c) { return c.gameObject()->transform().position(); })
      .Getter("rotation", [](const Camera& c) { return c.gameObject()->transform().eulerAngles(); });
}

}  // namespace engine
