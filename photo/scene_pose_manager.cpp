#include "photo/scene_pose_manager.h"

#include "platform/animate/animate.h"
#include "platform/components/camera.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"

ScenePoseManager* ScenePoseManager::instance = nullptr;

void ScenePoseManager::Awake() {
  instance = this;
}

void ScenePoseManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ScenePoseManager::CameraPos() {
  if (!cameraFrame) return;
  engine::animate::Scale(cameraFrame->gameObject(), 0.9f, 0.3f).SetLoops(2, engine::LoopType::Yoyo);
}

void ScenePoseManager::NewPP(std::shared_ptr<engine::Sprite> sprite) {
  if (currentPP) currentPP->sprite = std::move(sprite);
}

void ScenePoseManager::Reflect(engine::TypeBuilder<ScenePoseManager>& t) {
  t.Instance(&instance)
      .Field("isLockTakePicture", &ScenePoseManager::isLockTakePicture)
      .Field("Camera", &ScenePoseManager::Camera)
      .Field("cameraFrame", &ScenePoseManager::cameraFrame)
      .Field("currentPP", &ScenePoseManager::currentPP)
      .Method("CameraPos", &ScenePoseManager::CameraPos)
      .Method("NewPP", &ScenePoseManager::NewPP);
}
