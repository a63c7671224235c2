// The photo service's sequence: the shutter sound and bars, the camera swung into the photo pose,
// the capture (ScreenRecorder), and what happens with the picture.
//
// Stage photo, at the end of every performance (TakeScreenShot with a camera and a photo pose):
//   +0 s    the camera's pose is remembered; DelayTakeScreenShot is scheduled
//   +1 s    shutter sound; the bars close over screenShotSpeed (0.5 s)
//   +1.5 s  the camera jumps to the photo pose and the recorder captures on the next frame; the
//   bars
//           open again
//   +1.6 s  the camera is back in its own pose and the result popup opens with the photo
// Profile photo, from the pose studio (TakeScreenShot without arguments): shutter sound, the studio
// frame pulses, the camera zooms to 25 degrees and tilts to 10 degrees over 0.5 s, then the bars
// run as above and the capture becomes the profile photo (and the file pp.jpg); the camera settles
// back at 60 degrees and 19 degrees tilt.
#pragma once

#include "platform/core/class_instance.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace engine {
class AudioSource;
class Camera;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

class ScreenRecorder;

class ScreenShotManager : public engine::Component,
                          public engine::ClassInstance<ScreenShotManager, engine::PublishAt::kStart> {
 public:
  engine::ui::Image* up = nullptr;    // upper shutter bar
  engine::ui::Image* down = nullptr;  // lower shutter bar
  bool isWin = false;
  float screenShotSpeed = 0.5f;  // seconds for the bars to close, and again to open
  ScreenRecorder* screenRecorder = nullptr;
  engine::Camera* Camera = nullptr;
  engine::AudioSource* audioSource = nullptr;  // shutter sound
  float newFieldOfView = 60.0f;
  engine::Vec3 newCameraPos;
  float defaultFieldOfView = 60.0f;
  engine::Vec3 defaultCameraPos;

  // The stage photo: `cameraPos` and `fieldOfView` are the photo pose (world position, degrees).
  void TakeScreenShot(engine::Camera* camera, bool isWin, engine::Vec3 cameraPos,
                      float fieldOfView);
  // The profile photo with the camera the pose studio gave the recorder.
  void TakeScreenShot();
  void DelayTakeScreenShot();
  void DelayTakeScreenShot(bool savePicture);
  void TakePicture(bool savePicture);
  engine::Routine ScreenShot(bool savePicture);

  // `Camera` while it still exists (the level that handed it over may have unloaded).
  engine::Camera* LiveCamera() const;

  static void Reflect(engine::TypeBuilder<ScreenShotManager>& t);

 private:
  ScreenRecorder* Recorder() const;
  engine::ui::RectTransform* Bar(engine::ui::Image* bar) const;
  void PlayShutter();
};
