/*
 * Keeps painted pictures on disk so that later runs of the same executable can read them instead
 * of painting again. SetPictureCacheDir chooses a folder named after the build; until it succeeds,
 * the folder is empty and each request paints. CachedPicture tries the file first and falls back
 * to Paint, which also stores the result, while WarmPicture paints only when no file exists. One
 * mutex guards the folder path, but not the reading, painting or writing of pictures.
 */
#include "art/picture_cache.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/image/file_io.h"

namespace art {
namespace {

constexpr std::string_view kFolderPrefix = "pictures-";
constexpr char kMagic[4] = {'E', 'P', 'I', 'C'};
constexpr size_t kHeaderBytes = 16;  // magic, width, height, channels (little-endian 32-bit)

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
// Empty means caching is off. Use the reference only while holding Mutex().
std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

// Size and modification time in nanoseconds, both in hex, so a rebuilt executable gets another
// stamp: 4096 bytes modified 1 s after the epoch give "1000-3b9aca00".
std::string BuildStamp() {
  struct stat st {};
  if (::stat("/proc/self/exe", &st) != 0) return "unknown";
  char text[64];
  std::snprintf(text, sizeof text, "%llx-%llx", static_cast<unsigned long long>(st.st_size),
                static_cast<unsigned long long>(st.st_mtim.tv_sec) * 1000000000ull +
                    static_cast<unsigned long long>(st.st_mtim.tv_nsec));
  return text;
}

namespace {

// Takes the mutex through PictureCacheFolder, so calling this with the lock held would deadlock.
std::filesystem::path FileOf(std::string_view name) {
  const std::filesystem::path folder = PictureCacheFolder();
  if (folder.empty()) return {};
  return folder / (std::string(name) + ".pic");
}

// Null when the file is missing, damaged or not width x height.
std::shared_ptr<const engine::Image> Read(const std::filesystem::path& file, int width, int height) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  uint8_t header[kHeaderBytes];
  if (!in.read(reinterpret_cast<char*>(header), kHeaderBytes) ||
      std::memcmp(header, kMagic, sizeof kMagic) != 0)
    return nullptr;
  const uint32_t w = engine::GetU32(header + 4), h = engine::GetU32(header + 8),
                 c = engine::GetU32(header + 12);
  // Checked before the image is allocated, so a damaged header can't decide how much memory is
  // asked for.
  if (static_cast<int>(w) != width || static_cast<int>(h) != height || (c != 3 && c != 4))
    return nullptr;
  auto image = std::make_shared<engine::Image>(width, height, static_cast<int>(c));
  // The pixels must end exactly where the file does: a short read or one extra byte rejects it,
  // and the caller paints afresh.
  if (!in.read(reinterpret_cast<char*>(image->pixels.data()),
               static_cast<std::streamsize>(image->pixels.size())) ||
      in.peek() != std::char_traits<char>::eof())
    return nullptr;
  return image;
}

void Write(const std::filesystem::path& file, std::string_view name, const engine::Image& image) {
  uint8_t header[kHeaderBytes];
  std::memcpy(header, kMagic, sizeof kMagic);
  engine::PutU32(header + 4, static_cast<uint32_t>(image.width));
  engine::PutU32(header + 8, static_cast<uint32_t>(image.height));
  engine::PutU32(header + 12, static_cast<uint32_t>(image.channels));
  std::string error;
  // A failed write is only logged; Paint still returns the picture.
  if (!engine::WriteFileAtomic(file, header, image.pixels, &error))
    engine::Log::Info("pictures", "could not keep " + std::string(name) + ": " + error);
}

std::shared_ptr<const engine::Image> Paint(std::string_view name, int width, int height,
                                           const Painter& paint) {
  std::shared_ptr<const engine::Image> image = paint ? paint() : nullptr;
  // Looked up after painting, so a folder changed in the meantime is the one written to.
  const std::filesystem::path file = FileOf(name);
  // Only what the texture says it is goes to the cache (a painter of another size is painted
  // each time rather than read back wrongly).
  if (image && !file.empty() && image->IsValid() && image->width == width &&
      image->height == height)
    Write(file, name, *image);
  return image;
}

}  // namespace

void SetPictureCacheDir(const std::filesystem::path& dir) {
  std::lock_guard lock(Mutex());
  // Cleared first, so that both early returns leave caching off.
  Folder().clear();
  if (dir.empty()) return;
  const std::filesystem::path folder = dir / (std::string(kFolderPrefix) + BuildStamp());
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    engine::Log::Error("pictures", "cannot keep pictures in " + folder.string() + " (" +
                                       ec.message() + "); painting them every time");
    return;
  }
  // Pictures of other builds go only once the new folder exists. Entries without the prefix stay,
  // and a failed removal doesn't stop the rest.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(kFolderPrefix) && entry.path() != folder) {
      std::error_code ignored;
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
  Folder() = folder;
}

std::filesystem::path PictureCacheFolder() {
  std::lock_guard lock(Mutex());
  return Folder();
}

std::shared_ptr<const engine::Image> CachedPicture(std::string_view name, int width, int height,
                                                   const Painter& paint) {
  const std::filesystem::path file = FileOf(name);
  if (!file.empty()) {
    if (auto image = Read(file, width, height)) return image;
  }
  return Paint(name, width, height, paint);
}

void WarmPicture(std::string_view name, int width, int height, const Painter& paint) {
  const std::filesystem::path file = FileOf(name);
  std::error_code ec;
  // Looks only for the file, not at its contents; a damaged one is replaced when CachedPicture
  // fails to read it.
  if (file.empty() || std::filesystem::is_regular_file(file, ec)) return;
  Paint(name, width, height, paint);
}

}  // namespace art
