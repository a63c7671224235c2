#pragma once
// Registers the photo service (ScreenShotManager, ScreenRecorder, ScrenShot) and ScenePoseManager.
void RegisterPhotoTypes();
