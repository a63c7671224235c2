/*
 * Ties the studio's interface to the photo service. The photo button hands over this scene's
 * camera and starts the sequence, and ScreenRecorder brings the finished sprite back through
 * NewPP. Name, preview and backgrounds are pushed into scene objects that may be unset, and an
 * unset one is skipped.
 */
#include "photo/scene_pose_manager.h"

#include "photo/screen_recorder.h"
#include "photo/screen_shot_manager.h"
#include "platform/animate/animate.h"
#include "platform/components/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"
#include "shop/character_control.h"

void ScenePoseManager::Start() {
  NewUsername(UsernameManager::GetUsername());
  if (currentPP && SceneControl::instance) currentPP->sprite = SceneControl::instance->profilePhoto;
}

void ScenePoseManager::NewPP(std::shared_ptr<engine::Sprite> sprite) {
  if (currentPP) currentPP->sprite = std::move(sprite);
}

void ScenePoseManager::NewUsername(const std::string& username) {
  if (usernameText) usernameText->text = "@" + username + "<sprite=0>";
}

void ScenePoseManager::TakeScreenShot() {
  if (isLockTakePicture) return;
  if (!ScreenShotManager::instance || !ScreenRecorder::instance) {
    // The lock would otherwise stay on for good: no photo could ever be taken in this visit.
    engine::Log::Error("photo", "no photo service in this game; no profile photo taken");
    return;
  }
  // Set before the service is called, so a second press returns at the top; this class does not
  // clear it.
  isLockTakePicture = true;
  // The recorder may hold this pointer longer than the scene lives, so it looks the camera up
  // again through LiveCamera when it captures.
  ScreenRecorder::instance->Camera = Camera;
  ScreenShotManager::instance->TakeScreenShot();
}

void ScenePoseManager::CameraPos() {
  if (!cameraFrame) return;
  // The first loop scales to 0.9 and the yoyo loop returns, so an even loop count leaves the frame
  // at its starting size.
  engine::animate::Scale(cameraFrame->gameObject(), 0.9f, 0.3f).SetLoops(2, engine::LoopType::Yoyo);
}

void ScenePoseManager::CreateUsernamePopup() {
  if (!usernamePopupTemplate) return;
  gameObject()->engine().Instantiate(*usernamePopupTemplate, canvas);
}

void ScenePoseManager::UpdateBackground() {
  const std::string active = CharacterControl::GetActiveBackground();
  // Compared as text: code 2 shows entry 2 and hides the others, while an empty code or 02 matches
  // none. Null entries are skipped but keep their index.
  for (size_t i = 0; i < backgrounds.size(); ++i)
    if (backgrounds[i]) backgrounds[i]->SetActive(std::to_string(i) == active);
}

void ScenePoseManager::Reflect(engine::TypeBuilder<ScenePoseManager>& t) {
  using S = ScenePoseManager;
  t.Field("canvas", &S::canvas)
      .Field("UsernamePopup", &S::usernamePopupTemplate)
      .Field("isLockTakePicture", &S::isLockTakePicture)
      .Field("Camera", &S::Camera)
      .Field("backgrounds", &S::backgrounds)
      .Field("cameraFrame", &S::cameraFrame)
      .Field("usernameText", &S::usernameText)
      .Field("currentPP", &S::currentPP)
      .Field("currentPPsprite", &S::currentPPsprite)
      .Method("NewPP", &S::NewPP)
      .Method("NewUsername", &S::NewUsername)
      .Method("TakeScreenShot", &S::TakeScreenShot)
      .Method("CameraPos", &S::CameraPos)
      .Method("CreateUsernamePopup", &S::CreateUsernamePopup)
      .Method("UpdateBackground", &S::UpdateBackground);
}
