// The pose studio's own parts, beside the shop controller that sells and equips its poses and
// backgrounds: the background set pieces, the viewfinder frame, the "@" user-name line, the
// preview of the profile photo and the photo button. A photo runs the photo service's profile
// sequence; `isLockTakePicture` keeps a second one from starting while the camera swings to the
// photo pose.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/class_instance.h"
#include "platform/core/component.h"

namespace engine {
class Camera;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class ScenePoseManager : public engine::Component, public engine::ClassInstance<ScenePoseManager> {
 public:
  engine::GameObject* canvas = nullptr;                   // parent of the user-name popup
  std::shared_ptr<engine::Prefab> usernamePopupTemplate;  // "UsernamePopup" in scene data
  bool isLockTakePicture = false;  // from the photo button until the camera reaches the photo pose
  engine::Camera* Camera = nullptr;
  // Entry i is the set piece of the background with the item code i written in decimal.
  std::vector<engine::GameObject*> backgrounds;
  engine::ui::Image* cameraFrame = nullptr;
  engine::ui::Text* usernameText = nullptr;
  engine::ui::Image* currentPP = nullptr;
  std::shared_ptr<engine::Sprite> currentPPsprite;  // editor data; nothing reads it

  void Start() override;

  // Shows the new profile photo in the preview.
  void NewPP(std::shared_ptr<engine::Sprite> sprite);
  // "@" + the name + the line's icon.
  void NewUsername(const std::string& username);
  // The photo button: the profile photo, unless one is under way.
  void TakeScreenShot();
  // The viewfinder frame pulses once as the photo is taken.
  void CameraPos();
  void CreateUsernamePopup();
  // Shows exactly the equipped background's set piece (none when its code is not an index here).
  void UpdateBackground();

  static void Reflect(engine::TypeBuilder<ScenePoseManager>& t);
};
