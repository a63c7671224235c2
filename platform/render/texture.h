// A GPU texture: RGBA8 pictures (UI art, icons, mesh skins) or one channel (the glyph atlas).
// Rows are uploaded top row first, so v = 0 is the top of the picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/gl.h"

namespace engine {
struct Image;
}

namespace engine::gfx {

enum class TextureFormat { kRGBA8, kR8 };
enum class TextureFilter { kLinear, kNearest };
enum class TextureWrap { kClamp, kRepeat, kMirror };

struct TextureOptions {
  TextureFormat format = TextureFormat::kRGBA8;
  TextureFilter filter = TextureFilter::kLinear;
  TextureWrap wrap = TextureWrap::kClamp;
  bool mipmaps = false;
};

class Texture {
 public:
  // `pixels` holds width * height * (4 or 1) bytes, or is null for a cleared texture.
  // nullptr and *error for a bad size.
  static std::unique_ptr<Texture> Create(int width, int height, const uint8_t* pixels,
                                         const TextureOptions& options, std::string* error);
  // RGB or RGBA pictures; RGB gets opaque alpha.
  static std::unique_ptr<Texture> FromImage(const Image& image, const TextureOptions& options,
                                            std::string* error);
  // Wraps a texture the caller made (a render target's colour); it is deleted with this object
  // when `owned`.
  static std::unique_ptr<Texture> Adopt(GLuint id, int width, int height, TextureFormat format,
                                        bool owned);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Replaces a region; `pixels` rows are `width` pixels long. False when out of bounds.
  bool Update(int x, int y, int width, int height, const uint8_t* pixels);
  void SetWrap(TextureWrap wrap);
  void SetFilter(TextureFilter filter);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  GLuint id() const { return id_; }

 private:
  Texture() = default;
  GLuint id_ = 0;
  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::kRGBA8;
  bool mipmaps_ = false;
  bool owned_ = true;
};

}  // namespace engine::gfx
