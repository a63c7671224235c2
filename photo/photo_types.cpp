/*
 * Registers the photo components once and hooks in a reset that nulls the two service instances.
 */
#include "photo/photo_types.h"

#include "photo/scene_pose_manager.h"
#include "photo/screen_recorder.h"
#include "photo/screen_shot_manager.h"
#include "photo/scren_shot.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

void RegisterPhotoTypes() {
  auto& r = engine::TypeRegistry::Get();
  // The first name stands for all four, so a repeated call adds neither types nor a second reset.
  if (r.Find("ScreenShotManager")) return;
  r.Add<ScreenShotManager>("ScreenShotManager");
  r.Add<ScreenRecorder>("ScreenRecorder");
  r.Add<ScrenShot>("ScrenShot");
  r.Add<ScenePoseManager>("ScenePoseManager");
  engine::RegisterStaticReset([] {
    ScreenShotManager::instance = nullptr;
    ScreenRecorder::instance = nullptr;
  });
}
