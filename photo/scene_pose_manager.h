// The pose studio's controller, as far as the photo service needs it: the lock that keeps a second
// photo from starting while the camera swings to the photo pose, the viewfinder pulse, and the
// preview of the new profile photo. The studio's own parts (backgrounds, user name line, photo
// button) are added with the pose studio.
#pragma once

#include <memory>

#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace engine {
class Camera;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

class ScenePoseManager : public engine::Component {
 public:
  static ScenePoseManager* instance;

  bool isLockTakePicture = false;  // from the photo button until the camera reaches the photo pose
  engine::Camera* Camera = nullptr;
  engine::ui::Image* cameraFrame = nullptr;
  engine::ui::Image* currentPP = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // The viewfinder frame pulses once as the photo is taken.
  void CameraPos();
  // Shows the new profile photo in the preview.
  void NewPP(std::shared_ptr<engine::Sprite> sprite);

  static void Reflect(engine::TypeBuilder<ScenePoseManager>& t);
};
