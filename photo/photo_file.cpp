/*
 * Turns the stored picture into a sprite in strict order, clearing leftovers, checking, reading
 * and decoding, and gives null as soon as one of those steps has nothing to pass on.
 */
#include "photo/photo_file.h"

#include <system_error>

#include "platform/core/log.h"
#include "platform/image/file_io.h"
#include "platform/image/image_codec.h"

// Has to match the name ScreenRecorder::uniqueFilename builds, which ends in jpg only while its
// format is JPG.
std::filesystem::path ProfilePhotoPath(const std::filesystem::path& dataFolder) { return dataFolder / "pp.jpg"; }

std::shared_ptr<engine::Sprite> LoadProfilePhoto(const std::filesystem::path& dataFolder) {
  std::filesystem::path path = ProfilePhotoPath(dataFolder);
  // An empty folder would leave a bare pp.jpg, looked up in the working directory, so this
  // precedes the first disk access.
  if (dataFolder.empty()) return nullptr;
  // Photo writes of a copy of the game that was killed half-way leave their temp files here.
  if (int leftovers = engine::RemoveLeftoverTempFiles(path))
    engine::Log::Info("photo", "removed " + std::to_string(leftovers) +
                                   " unfinished profile photo file(s) of an earlier run");
  std::error_code ec;
  // Tests the link itself, not its target, so a dangling link goes on to the read and is logged
  // there.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return nullptr;
  std::string error;
  auto bytes = engine::ReadFileBytes(path, &error);
  if (!bytes) {
    engine::Log::Error("photo", "profile photo " + path.string() + " cannot be read (" + error +
                                    "); keeping the default picture");
    return nullptr;
  }
  engine::DecodeResult decoded = engine::DecodeImage(*bytes);
  if (!decoded.image) {
    engine::Log::Error("photo", "profile photo " + path.string() + " cannot be decoded (" + decoded.error +
                                    "); keeping the default picture");
    return nullptr;
  }
  auto texture = std::make_shared<engine::Texture>();
  texture->name = "profilePhoto";
  texture->width = decoded.image->width;
  texture->height = decoded.image->height;
  texture->pixels = std::make_shared<engine::Image>(std::move(*decoded.image));
  return engine::MakeSprite(texture, {0, 0}, 1.0f);
}
