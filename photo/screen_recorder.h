// The camera of the photo service: on the frame after a request it renders `Camera` off-screen into
// a W x H texture and turns it into a picture (`screenShotSprite`). A stage photo stops there (the
// popup shows it); a profile photo also becomes the scene controller's profile photo and is written
// to "{data folder}/pp.{format}" by a short-lived background thread.
//
// Stage and profile photos keep separate render targets and textures, made on first use. Every
// stage photo overwrites the stage texture, so a picture handed out earlier shows the newest photo.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/class_instance.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Camera;
struct Image;
}  // namespace engine

// What the renderer draws a capture into: the stage-photo one is kept between captures unless
// `optimizeForManyScreenshots` is off.
struct CaptureTarget {
  int width = 0, height = 0;
  int depthBits = 24;
};

class ScreenRecorder : public engine::Component, public engine::ClassInstance<ScreenRecorder> {
 public:
  enum class Format { RAW = 0, JPG = 1, PNG = 2, PPM = 3 };

  // A photo file's bytes: header (PPM only) then data.
  struct EncodedPhoto {
    std::vector<std::uint8_t> header;
    std::vector<std::uint8_t> data;
    std::string error;  // set when the picture could not be encoded
  };


  int captureWidth = 1080;
  int captureHeight = 1920;
  engine::GameObject* hideObject = nullptr;
  engine::Camera* Camera = nullptr;
  bool optimizeForManyScreenshots = true;
  Format format = Format::JPG;
  std::string folder;
  engine::Rect rect;
  std::shared_ptr<CaptureTarget> renderTexture;
  std::shared_ptr<CaptureTarget> renderTexturePP;
  std::shared_ptr<engine::Texture> screenShot;
  std::shared_ptr<engine::Texture> screenShotPP;
  std::shared_ptr<engine::Sprite> screenShotSprite;
  bool captureScreenshot = false;  // a capture is due on the next frame
  bool savePicture = false;        // ... and it is a profile photo

  ScreenRecorder() = default;
  // Waits for a photo file still being written: no thread outlives the recorder.
  ~ScreenRecorder() override;

  void Update(float dt) override;
  void OnDestroy() override;

  // "{folder}/pp.{format in lower case}"; the size does not enter the name, so every profile photo
  // replaces the last one.
  std::string uniqueFilename(int width, int height);
  void CaptureScreenshot(bool savePicture);
  // Blocks until the photo file being written (if any) is on disk or has failed.
  void WaitForWrite();
  // `Camera` while it still exists (set by the callers, it may belong to a scene that has gone).
  engine::Camera* LiveCamera() const;

  // RAW: 3 bytes a pixel, bottom row first (as read back). PPM: "P6\n{w} {h}\n255\n" then the
  // pixels top row first. JPG: quality 75. PNG. `picture` is RGB, top row first.
  static EncodedPhoto Encode(const engine::Image& picture, Format format);
  static const char* Extension(Format format);

  static void Reflect(engine::TypeBuilder<ScreenRecorder>& t);

 private:
  void Capture();
  // The camera's picture, bottom row first; null when there is none to take.
  std::shared_ptr<engine::Image> Render(int width, int height);
  void Write(std::filesystem::path file, EncodedPhoto photo);

  std::thread writer_;
  std::shared_ptr<const engine::Image> blank_;  // what a capture without a picture shows
};

template <>
struct engine::EnumNames<ScreenRecorder::Format> {
  static constexpr const char* kNames[] = {"RAW", "JPG", "PNG", "PPM"};
};
