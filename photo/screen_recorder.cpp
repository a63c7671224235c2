/*
 * Takes a photo in one pass inside the frame's update and leaves only the disk write to another
 * thread. CaptureScreenshot sets two flags, the next Update runs Capture, and Capture has Render
 * draw the camera, flips the rows and makes the sprite. A profile photo then goes through Encode
 * and Write and on to SceneControl and ScenePoseManager. The writer thread works on bytes of its
 * own and touches no recorder state, and WaitForWrite must join it before another starts or the
 * recorder is destroyed.
 */
#include "photo/screen_recorder.h"

#include <string_view>
#include <system_error>
#include <utility>

#include "photo/live_camera.h"
#include "photo/scene_pose_manager.h"
#include "platform/components/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/image/file_io.h"
#include "platform/image/image.h"
#include "platform/image/image_codec.h"
#include "scenes/scene_control.h"

namespace {

// At 1080x1920 the sprite measures about 1.66 by 2.95 units.
constexpr float kPixelsPerUnit = 650.0f;
constexpr int kJpegQuality = 75;

bool UsableSize(int w, int h) {
  // The sides are checked first, and the product is taken in 64 bits so that it cannot overflow an
  // int.
  return w > 0 && h > 0 && w <= engine::kMaxImageSide && h <= engine::kMaxImageSide &&
         static_cast<std::int64_t>(w) * h <= engine::kMaxImagePixels;
}

}  // namespace

// Destroying a std::thread that is still joinable ends the program, so the join is needed here
// even if OnDestroy did not run.
ScreenRecorder::~ScreenRecorder() {
  WaitForWrite();
}

void ScreenRecorder::OnDestroy() {
  WaitForWrite();
}

void ScreenRecorder::Update(float) {
  if (!captureScreenshot) return;
  // Cleared before the capture, so a request made while it runs is kept for the next frame.
  captureScreenshot = false;
  Capture();
}

void ScreenRecorder::CaptureScreenshot(bool save) {
  // Two requests before the next Update give one capture, of the kind asked for last.
  savePicture = save;
  captureScreenshot = true;
}

const char* ScreenRecorder::Extension(Format f) {
  switch (f) {
    case Format::RAW:
      return "raw";
    case Format::JPG:
      return "jpg";
    case Format::PNG:
      return "png";
    case Format::PPM:
      return "ppm";
  }
  return "jpg";
}

std::string ScreenRecorder::uniqueFilename(int, int) {
  // Refreshed on each call; Capture relies on this when it tests folder for emptiness afterwards.
  folder = gameObject()->engine().persistentDataPath().string();
  return folder + "/pp." + Extension(format);
}

// Null covers no live camera, no renderer, and a result that is missing, invalid or of the wrong
// size; Capture then shows a blank picture. A valid RGBA result is reduced to RGB, the form Encode
// expects.
std::shared_ptr<engine::Image> ScreenRecorder::Render(int width, int height) {
  engine::Camera* camera = LiveCamera();
  std::shared_ptr<engine::Image> shot;
  if (camera && engine::Camera::offscreenRenderer) {
    const std::shared_ptr<CaptureTarget>& target = savePicture ? renderTexturePP : renderTexture;
    camera->targetTexture = target;
    shot = engine::Camera::offscreenRenderer(*camera, width, height);
    camera->targetTexture.reset();
    if (shot && shot->channels == 4 && shot->IsValid())
      shot = std::make_shared<engine::Image>(shot->ToRGB());
    if (shot && (!shot->IsValid() || shot->width != width || shot->height != height)) {
      engine::Log::Error("photo", "the renderer returned a " + std::to_string(shot->width) + "x" +
                                      std::to_string(shot->height) + " picture for a " +
                                      std::to_string(width) + "x" + std::to_string(height) +
                                      " capture; using a blank one");
      shot.reset();
    }
  } else if (!camera && Camera) {
    engine::Log::Error("photo", "the camera to photograph has gone; the picture is blank");
  }
  return shot;
}

void ScreenRecorder::Capture() {
  const bool save = savePicture;
  if (save && !LiveCamera()) {
    // Without a camera the picture would be black, whichever way the capture was asked for: the
    // player's photo (file and picture) stays as it is.
    engine::Log::Error("photo", "no camera for the profile photo; the player's photo is kept");
    return;
  }
  // Hidden only for the render; an object that was hidden already stays hidden.
  engine::GameObject* hidden = LiveObject(gameObject()->engine(), hideObject);
  if (hidden && !hidden->activeSelf()) hidden = nullptr;
  // The object may be destroyed before it is shown again, and the raw pointer cannot tell that;
  // the token can.
  std::weak_ptr<const void> hiddenAlive =
      hidden ? hidden->LifeToken() : std::weak_ptr<const void>();
  if (hidden) hidden->SetActive(false);

  std::shared_ptr<CaptureTarget>& target = save ? renderTexturePP : renderTexture;
  std::shared_ptr<engine::Texture>& texture = save ? screenShotPP : screenShot;
  // The capture size is read only when a target is made: with a 1080x1920 target kept, changing
  // captureWidth to 720 has no effect on later photos of that kind.
  if (!target || !texture) {
    int w = captureWidth, h = captureHeight;
    if (!UsableSize(w, h)) {
      engine::Log::Error("photo", "capture size " + std::to_string(w) + "x" + std::to_string(h) +
                                      " is not usable; taking 1080x1920");
      w = 1080;
      h = 1920;
    }
    rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    target = std::make_shared<CaptureTarget>(CaptureTarget{w, h, 24});
    texture = std::make_shared<engine::Texture>();
    texture->name = save ? "screenShotPP" : "screenShot";
    texture->width = w;
    texture->height = h;
  }

  // The renderer reads back bottom row first; pictures keep the top row first.
  std::shared_ptr<const engine::Image> shot;
  if (std::shared_ptr<engine::Image> rendered = Render(target->width, target->height)) {
    if (rendered.use_count() > 1)
      rendered = std::make_shared<engine::Image>(*rendered);  // the renderer's copy stays as it was
    rendered->FlipVertical();
    shot = std::move(rendered);
  } else {
    // Nothing rendered: a blank picture, the same either way up, one for every such capture.
    if (!blank_ || blank_->width != target->width || blank_->height != target->height)
      blank_ = std::make_shared<const engine::Image>(target->width, target->height, 3);
    shot = blank_;
  }
  texture->pixels = shot;
  texture->revision++;
  screenShotSprite = engine::MakeSprite(texture, {0, 0}, kPixelsPerUnit);
  screenShotSprite->name = texture->name;

  if (save) {
    const std::string file = uniqueFilename(target->width, target->height);
    if (folder.empty()) {
      engine::Log::Error("photo",
                         "no data folder: the profile photo is kept for this session only");
    } else {
      EncodedPhoto photo = Encode(*shot, format);
      if (!photo.error.empty())
        engine::Log::Error("photo", "profile photo not saved: " + photo.error);
      else
        Write(file, std::move(photo));
    }
    // Done even when nothing could be saved, so the session shows the new photo either way.
    if (SceneControl::instance) SceneControl::instance->profilePhoto = screenShotSprite;
    if (ScenePoseManager::instance) ScenePoseManager::instance->NewPP(screenShotSprite);
  }

  if (hidden && !hiddenAlive.expired()) hidden->SetActive(true);
  // Only the stage pair is dropped; the next stage photo then makes a new one and reads the
  // capture size again.
  if (!optimizeForManyScreenshots) {
    renderTexture.reset();
    screenShot.reset();
  }
}

ScreenRecorder::EncodedPhoto ScreenRecorder::Encode(const engine::Image& picture, Format f) {
  EncodedPhoto out;
  switch (f) {
    case Format::RAW:
      out.data = engine::EncodeRawRgb(picture, true);
      break;
    case Format::PPM: {
      // For 1080x1920 the header takes 17 bytes and the data 1080 * 1920 * 3 = 6220800.
      const std::string header = engine::PpmHeader(picture.width, picture.height);
      out.header.assign(header.begin(), header.end());
      out.data = engine::EncodeRawRgb(picture, false);
      break;
    }
    case Format::JPG:
      out.data = engine::EncodeJpeg(picture, kJpegQuality, &out.error);
      break;
    case Format::PNG:
      out.data = engine::EncodePng(picture, &out.error);
      break;
  }
  // Turns empty output into an error, so Capture does not replace the stored photo with an empty
  // file.
  if (out.data.empty() && out.error.empty()) out.error = "the picture is empty";
  return out;
}

void ScreenRecorder::Write(std::filesystem::path file, EncodedPhoto photo) {
  // One file write at a time: the newest photo is always the last one to land on disk.
  WaitForWrite();
  struct Job {
    std::filesystem::path file;
    EncodedPhoto photo;
  };
  // Shared, so the thread's copy of the lambda does not copy the bytes, and the fallback below
  // still has them when no thread starts.
  auto job = std::make_shared<const Job>(Job{std::move(file), std::move(photo)});
  auto write = [job] {
    std::string error;
    if (engine::WriteFileAtomic(job->file, job->photo.header, job->photo.data, &error)) {
      engine::Log::Write("Wrote screenshot " + job->file.string() + " of size " +
                         std::to_string(job->photo.data.size()));
    } else {
      engine::Log::Error("photo", "profile photo not saved: " + error);
    }
  };
  try {
    // Assigning over a joinable thread would end the program, which the wait above rules out.
    writer_ = std::thread(write);
  } catch (const std::system_error& e) {
    engine::Log::Error(
        "photo", std::string("no thread for the photo file (") + e.what() + "); writing it now");
    write();
  }
}

engine::Camera* ScreenRecorder::LiveCamera() const {
  // The leading :: picks the free function; without it the member of the same name would be found
  // instead.
  return ::LiveCamera(gameObject()->engine(), Camera);
}

void ScreenRecorder::WaitForWrite() {
  // Not joinable when no write was started or it was joined already, so repeated calls return at
  // once.
  if (writer_.joinable()) writer_.join();
}

// Camera is exposed through LiveCamera, so inspecting the recorder does not follow a pointer to a
// camera that has gone.
void ScreenRecorder::Reflect(engine::TypeBuilder<ScreenRecorder>& t) {
  t.Field("captureWidth", &ScreenRecorder::captureWidth)
      .Field("captureHeight", &ScreenRecorder::captureHeight)
      .Field("hideObject", &ScreenRecorder::hideObject)
      .Getter("Camera",
              [](const ScreenRecorder& r) { return engine::DescribeComponentRef(r.LiveCamera()); })
      .State("optimizeForManyScreenshots", &ScreenRecorder::optimizeForManyScreenshots)
      .State("format", &ScreenRecorder::format)
      .State("folder", &ScreenRecorder::folder)
      .State("screenShotSprite", &ScreenRecorder::screenShotSprite)
      .State("captureScreenshot", &ScreenRecorder::captureScreenshot)
      .State("savePicture", &ScreenRecorder::savePicture)
      .Method("uniqueFilename", &ScreenRecorder::uniqueFilename)
      .Method("CaptureScreenshot", &ScreenRecorder::CaptureScreenshot);
}
