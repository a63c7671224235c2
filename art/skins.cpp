#include "art/skins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {
namespace {

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Each outfit: a pattern of two or three stage colours. x, y in 0..1, y down.
Rgb Pixel(int code, float x, float y) {
  switch (code) {
    case 1: {  // candy stripes: hot pink and white bands, a thin gold seam between
      const float band = std::fmod(y * 8.0f, 1.0f);
      if (band < 0.08f) return {1.0f, 0.82f, 0.2f};
      return band < 0.54f ? Rgb{1.0f, 0.18f, 0.55f} : Rgb{1.0f, 0.96f, 0.98f};
    }
    case 2: {  // polka dots: sunny yellow on royal blue, every other row shifted
      const float cells = 8.0f;
      const float row = std::floor(y * cells);
      const float shift = std::fmod(row, 2.0f) * 0.5f;
      const float cx = std::fmod(x * cells + shift, 1.0f) - 0.5f;
      const float cy = std::fmod(y * cells, 1.0f) - 0.5f;
      return cx * cx + cy * cy < 0.09f ? Rgb{1.0f, 0.9f, 0.1f} : Rgb{0.12f, 0.25f, 0.85f};
    }
    case 3: {  // sunset: orange at the shoulders to violet at the hem, with soft horizontal glow
      const Rgb top{1.0f, 0.55f, 0.05f}, bottom{0.55f, 0.1f, 0.85f};
      Rgb c = Mix(top, bottom, y);
      const float glow = 0.12f * std::sin(x * 3.14159265f);
      return {std::min(1.0f, c.r + glow), std::min(1.0f, c.g + glow), std::min(1.0f, c.b + glow)};
    }
    case 4: {  // checks: lime and teal squares
      const int cx = static_cast<int>(x * 8.0f), cy = static_cast<int>(y * 8.0f);
      return (cx + cy) % 2 == 0 ? Rgb{0.55f, 1.0f, 0.2f} : Rgb{0.05f, 0.78f, 0.85f};
    }
    case 5: {  // zigzag: scarlet and gold chevrons
      const float fx = std::fmod(x * 6.0f, 1.0f);
      const float tri = fx < 0.5f ? fx : 1.0f - fx;
      const float v = std::fmod(y * 6.0f + tri * 1.2f, 1.0f);
      return v < 0.5f ? Rgb{0.95f, 0.1f, 0.12f} : Rgb{1.0f, 0.78f, 0.1f};
    }
    case 6: {  // harlequin: cyan diamonds on magenta, with white sparkles at the corners
      const float dx = std::fabs(std::fmod(x * 6.0f, 1.0f) - 0.5f);
      const float dy = std::fabs(std::fmod(y * 4.0f, 1.0f) - 0.5f);
      const float d = dx + dy;
      if (d > 0.92f) return {1.0f, 1.0f, 1.0f};
      return d < 0.5f ? Rgb{0.1f, 0.9f, 1.0f} : Rgb{0.9f, 0.1f, 0.75f};
    }
  }
  return {1, 1, 1};
}

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::string SkinTextureName(int code) {
  return "skin_" + std::to_string(code);
}

engine::Image MakeSkin(int code) {
  engine::Image image;
  if (code < 1 || code > kSkinCount) return image;
  image.width = image.height = kSkinSize;
  image.channels = 4;
  image.pixels.resize(static_cast<size_t>(kSkinSize) * kSkinSize * 4);
  for (int y = 0; y < kSkinSize; ++y) {
    for (int x = 0; x < kSkinSize; ++x) {
      // Sample the centre of the pixel so the patterns are symmetric.
      const Rgb c = Pixel(code, (x + 0.5f) / kSkinSize, (y + 0.5f) / kSkinSize);
      std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * kSkinSize + x) * 4];
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = 255;
    }
  }
  return image;
}

}  // namespace art
