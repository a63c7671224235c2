/*
 * Creates GL 2D textures from raw bytes or images, fills their mipmap levels and changes their
 * pixels and sampling later. FromImage converts to RGBA and calls Create, which checks the size,
 * uploads all levels and then sets filter and wrap through the same public methods callers use.
 * Work on an existing texture goes through ScopedBind, so the caller's binding survives. All of it
 * needs a current GL context.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <vector>

#include "platform/image/image.h"

namespace engine::gfx {
namespace {

GLint WrapMode(TextureWrap wrap) {
  switch (wrap) {
    case TextureWrap::kRepeat:
      return GL_REPEAT;
    case TextureWrap::kMirror:
      return GL_MIRRORED_REPEAT;
    case TextureWrap::kClamp:
      break;
  }
  // kClamp breaks out to here, and so would a value outside the enum, so every path returns a
  // valid mode.
  return GL_CLAMP_TO_EDGE;
}

int BytesPerPixel(TextureFormat format) {
  return format == TextureFormat::kR8 ? 1 : 4;
}

// Restores the caller's texture binding on unit 0 so drawing code keeps its state.
class ScopedBind {
 public:
  explicit ScopedBind(GLuint id) {
    // The query and both binds act on whichever texture unit is active, so the active unit must
    // not change while this object lives.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous_);
    glBindTexture(GL_TEXTURE_2D, id);
  }
  ~ScopedBind() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous_)); }

 private:
  GLint previous_ = 0;
};

// The next smaller mipmap level of `src` (w x h, `bpp` bytes a pixel): each pixel the average of
// the 2x2 block above it (an odd last row or column is counted again). Made here rather than by
// glGenerateMipmap: drivers that render in software compile a blit shader the first time that is
// called, a wait a first frame does not need.
std::vector<uint8_t> HalfSize(const uint8_t* src, int w, int h, int bpp, int* nw, int* nh) {
  *nw = std::max(1, w / 2);
  *nh = std::max(1, h / 2);
  std::vector<uint8_t> out(static_cast<size_t>(*nw) * *nh * bpp);
  for (int y = 0; y < *nh; ++y) {
    // A side that is already 1 stays 1: with h = 1, y0 and y1 are both 0 and the row is averaged
    // with itself instead of reading past the end.
    const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
    for (int x = 0; x < *nw; ++x) {
      const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
      const uint8_t* a = src + (static_cast<size_t>(y0) * w + x0) * bpp;
      const uint8_t* b = src + (static_cast<size_t>(y0) * w + x1) * bpp;
      const uint8_t* c = src + (static_cast<size_t>(y1) * w + x0) * bpp;
      const uint8_t* d = src + (static_cast<size_t>(y1) * w + x1) * bpp;
      uint8_t* o = &out[(static_cast<size_t>(y) * *nw + x) * bpp];
      // The + 2 rounds to nearest: 1, 1, 1, 0 gives 5 / 4 = 1, where plain division would give 0
      // and darken each further level. The sum is done in int, so it cannot overflow a byte.
      for (int k = 0; k < bpp; ++k) o[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
    }
  }
  return out;
}

// Storage for level 0 and, with `mipmaps`, every smaller level down to 1x1 (made at once, so the
// driver never has to move levels given one by one), then `pixels` and the levels made from it.
void Upload(int width, int height, const uint8_t* pixels, TextureFormat format, bool mipmaps) {
  const GLenum internal = format == TextureFormat::kR8 ? GL_R8 : GL_RGBA8;
  const GLenum layout = format == TextureFormat::kR8 ? GL_RED : GL_RGBA;
  const int bpp = BytesPerPixel(format);
  GLsizei levels = 1;
  if (mipmaps) {
    // Counts halvings of the longer side: 8x2 gives 4 levels, 8x2, 4x1, 2x1 and 1x1.
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
  }
  // This storage is immutable: size, format and level count are fixed from here on, and only the
  // pixels can change.
  glTexStorage2D(GL_TEXTURE_2D, levels, internal, width, height);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, layout, GL_UNSIGNED_BYTE, pixels);
  std::vector<uint8_t> level;
  int w = width, h = height;
  for (GLint i = 1; i < levels; ++i) {
    int nw = 0, nh = 0;
    // Level 1 is made from the caller's pixels and each later one from the level before it.
    std::vector<uint8_t> next = HalfSize(i == 1 ? pixels : level.data(), w, h, bpp, &nw, &nh);
    level = std::move(next);
    w = nw;
    h = nh;
    glTexSubImage2D(GL_TEXTURE_2D, i, 0, 0, w, h, layout, GL_UNSIGNED_BYTE, level.data());
  }
}

}  // namespace

std::unique_ptr<Texture> Texture::Create(int width, int height, const uint8_t* pixels,
                                         const TextureOptions& options, std::string* error) {
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  // Tested before any GL object is made, so a refused size leaves nothing to clean up.
  if (width < 1 || height < 1 || width > max_size || height > max_size) {
    if (error) {
      *error = "texture size " + std::to_string(width) + "x" + std::to_string(height) +
               " is outside 1.." + std::to_string(max_size);
    }
    return nullptr;
  }
  std::unique_ptr<Texture> t(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->format_ = options.format;
  t->mipmaps_ = options.mipmaps;
  glGenTextures(1, &t->id_);
  // Declared after `t`, so on failure the old binding is restored before `t` is destroyed.
  // SetFilter and SetWrap nest their own ScopedBind and return to this texture.
  ScopedBind bind(t->id_);
  // Rows are tightly packed. Under GL's default alignment of 4, a one-byte format 5 pixels wide
  // would be read as 8 bytes a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<uint8_t> zeros;
  // Null pixels mean a texture of zeros. Fresh storage has undefined contents, and HalfSize needs
  // real bytes to read.
  if (!pixels) {
    zeros.assign(static_cast<size_t>(width) * height * BytesPerPixel(options.format), 0);
    pixels = zeros.data();
  }
  Upload(width, height, pixels, options.format, options.mipmaps);
  t->SetFilter(options.filter);
  t->SetWrap(options.wrap);
  if (!CheckGl("Texture::Create")) {
    if (error) *error = "GL refused the texture upload";
    return nullptr;
  }
  return t;
}

std::unique_ptr<Texture> Texture::FromImage(const Image& image, const TextureOptions& options,
                                            std::string* error) {
  if (!image.IsValid() || image.empty()) {
    if (error) *error = "texture from an empty or inconsistent image";
    return nullptr;
  }
  TextureOptions rgba = options;
  // The caller's format is overridden because the bytes passed on always have four channels; the
  // other options are kept.
  rgba.format = TextureFormat::kRGBA8;
  if (image.channels == 4) {
    return Create(image.width, image.height, image.pixels.data(), rgba, error);
  }
  const Image converted = image.ToRGBA();
  return Create(converted.width, converted.height, converted.pixels.data(), rgba, error);
}

// Wraps an existing GL texture without any GL call. The size and format given here matter later:
// Update checks its bounds against them and picks the pixel layout from the format. `owned`
// decides whether the destructor deletes the id.
std::unique_ptr<Texture> Texture::Adopt(GLuint id, int width, int height, TextureFormat format,
                                        bool owned) {
  std::unique_ptr<Texture> t(new Texture());
  t->id_ = id;
  t->width_ = width;
  t->height_ = height;
  t->format_ = format;
  t->owned_ = owned;
  return t;
}

Texture::~Texture() {
  if (owned_ && id_) glDeleteTextures(1, &id_);
}

bool Texture::Update(int x, int y, int width, int height, const uint8_t* pixels) {
  // The rectangle must lie wholly inside the texture; it is refused, not clipped. `pixels` holds
  // just that rectangle, row after row with no gaps.
  if (!pixels || x < 0 || y < 0 || width < 1 || height < 1 || x + width > width_ ||
      y + height > height_) {
    return false;
  }
  ScopedBind bind(id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum format = format_ == TextureFormat::kR8 ? GL_RED : GL_RGBA;
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, format, GL_UNSIGNED_BYTE, pixels);
  // The upload changes level 0 only; without this the smaller levels would still show the old
  // pixels.
  if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
  return CheckGl("Texture::Update");
}

void Texture::SetWrap(TextureWrap wrap) {
  ScopedBind bind(id_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapMode(wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapMode(wrap));
}

void Texture::SetFilter(TextureFilter filter) {
  ScopedBind bind(id_);
  const bool linear = filter == TextureFilter::kLinear;
  GLint min = linear ? GL_LINEAR : GL_NEAREST;
  // Only the minifying filter can use mipmaps; GL accepts just GL_LINEAR or GL_NEAREST for
  // magnifying. Create therefore sets mipmaps_ before it calls this.
  if (mipmaps_) min = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
}

}  // namespace engine::gfx
