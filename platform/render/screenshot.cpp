/*
 * Reads drawn pixels back from GL and turns them into an Image or a PNG file. Both capture
 * functions pass the raw RGB bytes to ToImage, which puts the rows the right way up, and both save
 * functions go through the matching capture first.
 */
#include "platform/render/screenshot.h"

#include <vector>

#include "platform/image/file_io.h"
#include "platform/render/render_target.h"
#include "platform/render/renderer.h"

namespace engine::gfx {
namespace {

bool ToImage(std::vector<uint8_t>&& rgb, int width, int height, Image* out) {
  Image image;
  image.width = width;
  image.height = height;
  image.channels = 3;
  image.pixels = std::move(rgb);
  // `out` is assigned only after this check, so a failed capture leaves the caller's image as it
  // was.
  if (!image.IsValid()) return false;
  image.FlipVertical();  // GL hands rows over bottom first
  *out = std::move(image);
  return true;
}

}  // namespace

bool CaptureScreen(const Renderer& renderer, Image* out, std::string* error) {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  // The left side of || runs first and fills `w` and `h` before ToImage reads them.
  if (!renderer.ReadScreenPixels(&rgb, &w, &h) || !ToImage(std::move(rgb), w, h, out)) {
    if (error) *error = "could not read the screen back (is the screen size set?)";
    return false;
  }
  return true;
}

bool CaptureTarget(const RenderTarget& target, Image* out, std::string* error) {
  std::vector<uint8_t> rgb;
  if (!target.ReadPixels(&rgb) || !ToImage(std::move(rgb), target.width(), target.height(), out)) {
    if (error) *error = "could not read the render target back";
    return false;
  }
  return true;
}

bool SaveScreenshot(const Renderer& renderer, const std::filesystem::path& file,
                    std::string* error) {
  Image image;
  // && skips the file write when the capture fails, so `error` keeps the capture's message.
  return CaptureScreen(renderer, &image, error) && WritePng(file, image, error);
}

bool SaveScreenshot(const RenderTarget& target, const std::filesystem::path& file,
                    std::string* error) {
  Image image;
  return CaptureTarget(target, &image, error) && WritePng(file, image, error);
}

}  // namespace engine::gfx
