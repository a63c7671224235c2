/*
 * Runs two photo sequences that share one capture path. The stage photo stores a pose, waits a
 * second, then jumps the camera behind the closed bars and puts it back; the profile photo swings
 * the camera with tweens before the bars move and again after they open. Both go through
 * TakePicture, whose upper-bar tween starts the ScreenShot routine when it ends. The savePicture
 * flag travels the whole way and decides who moves the camera back and whether a popup follows.
 * The pose fields must be filled before a stage capture starts, because ScreenShot reads them
 * later.
 */
#include "photo/screen_shot_manager.h"

#include <cmath>

#include "photo/live_camera.h"
#include "photo/scene_pose_manager.h"
#include "photo/screen_recorder.h"
#include "platform/animate/animate.h"
#include "platform/components/audio_source.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scene_control.h"

using engine::Ease;
using engine::LoopType;
namespace animate = engine::animate;

namespace {

// The studio's resting pose, and the pose it swings to for the photo.
constexpr float kStudioFieldOfView = 60.0f;
constexpr engine::Vec3 kStudioRotation{19, 0, 0};
constexpr float kPhotoFieldOfView = 25.0f;
constexpr engine::Vec3 kPhotoRotation{10, 0, 0};
constexpr float kSwingTime = 0.5f;
// ScreenShot holds the photo pose for this long before it restores the stage camera and reads the
// sprite.
constexpr float kCaptureWait = 0.1f;

}  // namespace

engine::Camera* ScreenShotManager::LiveCamera() const {
  // The leading :: is needed, since the member of the same name hides the free function here.
  return ::LiveCamera(gameObject()->engine(), Camera);
}

// The assigned recorder wins over the shared instance. Both may be null, so callers test the
// result.
ScreenRecorder* ScreenShotManager::Recorder() const {
  return screenRecorder ? screenRecorder : ScreenRecorder::instance;
}

engine::ui::RectTransform* ScreenShotManager::Bar(engine::ui::Image* bar) const {
  return bar ? bar->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void ScreenShotManager::PlayShutter() {
  if (audioSource) audioSource->Play();
}

// Only stores the two poses and schedules the rest. Without a camera the default pose keeps its
// earlier values.
void ScreenShotManager::TakeScreenShot(engine::Camera* camera, bool win, engine::Vec3 cameraPos,
                                       float fieldOfView) {
  newFieldOfView = fieldOfView;
  newCameraPos = cameraPos;
  isWin = win;
  if (camera) {
    defaultFieldOfView = camera->fieldOfView;
    defaultCameraPos = camera->transform().position();
  }
  Camera = camera;
  if (ScreenRecorder* recorder = Recorder()) recorder->Camera = camera;
  // Called by name, so renaming the method means changing this string too.
  Invoke("DelayTakeScreenShot", 1.0f);
}

// The recorder must already hold the camera. With no recorder the camera becomes null and the
// sequence ends in the error branch below.
void ScreenShotManager::TakeScreenShot() {
  ScreenRecorder* recorder = Recorder();
  Camera = recorder ? recorder->Camera : nullptr;
  DelayTakeScreenShot(true);
}

void ScreenShotManager::DelayTakeScreenShot() {
  PlayShutter();
  TakePicture(false);
}

void ScreenShotManager::DelayTakeScreenShot(bool savePicture) {
  PlayShutter();
  if (!savePicture) {
    TakePicture(false);
    return;
  }
  if (ScenePoseManager::instance) ScenePoseManager::instance->CameraPos();
  engine::Camera* camera = LiveCamera();
  if (!camera) {
    // A black picture must not replace the player's photo: nothing is taken.
    engine::Log::Error("photo", "no camera for the profile photo; nothing taken");
    // The completion callback that normally releases this lock is never set up on this path, so it
    // is released here.
    if (ScenePoseManager::instance) ScenePoseManager::instance->isLockTakePicture = false;
    return;
  }
  std::weak_ptr<const void> alive = LifeToken();
  animate::FieldOfView(camera, kPhotoFieldOfView, kSwingTime);
  // Both tweens last kSwingTime, so the end of the rotation also marks the end of the zoom.
  animate::Rotate(camera->gameObject(), kPhotoRotation, kSwingTime).OnComplete([this, alive] {
    if (alive.expired()) return;
    TakePicture(true);
    if (ScenePoseManager::instance) ScenePoseManager::instance->isLockTakePicture = false;
  });
}

void ScreenShotManager::TakePicture(bool savePicture) {
  float speed = screenShotSpeed;
  // Zero is accepted; NaN, infinity and negative values are not. Only the local copy is replaced,
  // the field keeps its value.
  if (!(std::isfinite(speed) && speed >= 0)) {
    engine::Log::Error("photo",
                       "screenShotSpeed " + std::to_string(speed) + " is not usable; taking 0.5 s");
    speed = 0.5f;
  }
  const engine::Vec2 closed{0, engine::kReferenceHeight};
  // Two yoyo loops close and reopen this bar in a single tween. It has no callback; the upper bar
  // alone drives the sequence.
  if (engine::ui::RectTransform* bar = Bar(down))
    animate::SizeDelta(bar, closed, speed).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);

  // The tweens can outlive this component, so each callback checks the token before it touches a
  // member.
  std::weak_ptr<const void> alive = LifeToken();
  auto opened = [this, alive, savePicture] {
    if (alive.expired() || !savePicture) return;
    if (engine::Camera* camera = LiveCamera()) {
      animate::FieldOfView(camera, kStudioFieldOfView, kSwingTime);
      animate::Rotate(camera->gameObject(), kStudioRotation, kSwingTime);
    }
  };
  // Capture and reopening start together: at a speed of 0.5 the bars are fully open 1 second after
  // TakePicture, while the capture wait ends at about 0.6.
  auto covered = [this, alive, savePicture, speed, opened] {
    if (alive.expired()) return;
    StartRoutine(ScreenShot(savePicture));
    if (engine::ui::RectTransform* bar = Bar(up))
      animate::SizeDelta(bar, {0, 0}, speed).SetEase(Ease::Linear).OnComplete(opened);
    else
      animate::Value(
          0.0f, 1.0f, speed, [](float) {}, this)
          .OnComplete(opened);
  };
  // Without an upper bar the sequence keeps its timing all the same: the popup must still open.
  if (engine::ui::RectTransform* bar = Bar(up))
    animate::SizeDelta(bar, closed, speed).SetEase(Ease::Linear).OnComplete(covered);
  else
    animate::Value(
        0.0f, 1.0f, speed, [](float) {}, this)
        .OnComplete(covered);
}

engine::Routine ScreenShotManager::ScreenShot(bool savePicture) {
  // The profile camera is already in its pose, brought there by the tweens.
  if (!savePicture) {
    if (engine::Camera* camera = LiveCamera()) {
      camera->transform().SetPosition(newCameraPos);
      camera->fieldOfView = newFieldOfView;
    }
  }
  if (ScreenRecorder* recorder = Recorder()) {
    recorder->captureScreenshot = true;
    recorder->savePicture = savePicture;
  }
  co_await engine::Wait(kCaptureWait);  // the recorder captures on its next frame
  // The profile photo needs no popup, and its camera is swung back once the bars have opened.
  if (savePicture) co_return;
  // Back in its own pose before the popup shows.
  if (engine::Camera* camera = LiveCamera()) {
    // The camera is looked up again because it may have gone during the wait.
    camera->transform().SetPosition(defaultCameraPos);
    camera->fieldOfView = defaultFieldOfView;
  }
  ScreenRecorder* recorder = Recorder();
  if (SceneControl::instance)
    SceneControl::instance->CreatePopup(isWin, recorder ? recorder->screenShotSprite : nullptr);
}

// The casts pick one overload each. The camera is described through LiveCamera, not through the
// stored pointer.
void ScreenShotManager::Reflect(engine::TypeBuilder<ScreenShotManager>& t) {
  using Self = ScreenShotManager;
  t.Field("up", &Self::up)
      .Field("down", &Self::down)
      .State("isWin", &Self::isWin)
      .Field("screenShotSpeed", &Self::screenShotSpeed)
      .Field("screenRecorder", &Self::screenRecorder)
      .Getter("Camera", [](const Self& s) { return engine::DescribeComponentRef(s.LiveCamera()); })
      .Field("audioSource", &Self::audioSource)
      .State("newFieldOfView", &Self::newFieldOfView)
      .State("newCameraPos", &Self::newCameraPos)
      .State("defaultFieldOfView", &Self::defaultFieldOfView)
      .State("defaultCameraPos", &Self::defaultCameraPos)
      .Method("TakeScreenShot",
              static_cast<void (Self::*)(engine::Camera*, bool, engine::Vec3, float)>(
                  &Self::TakeScreenShot))
      .Method("TakeScreenShot", static_cast<void (Self::*)()>(&Self::TakeScreenShot))
      .Method("DelayTakeScreenShot", static_cast<void (Self::*)()>(&Self::DelayTakeScreenShot))
      .Method("DelayTakeScreenShot", static_cast<void (Self::*)(bool)>(&Self::DelayTakeScreenShot))
      .Method("TakePicture", &Self::TakePicture);
}
