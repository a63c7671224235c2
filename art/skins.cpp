#include "art/skins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "art/textures/paint.h"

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
    case 7: {  // star field: gold stars on violet, twinkling white dots between
      const float cells = 5.0f;
      const float row = std::floor(y * cells);
      const float shift = std::fmod(row, 2.0f) * 0.5f;
      const float cx = std::fmod(x * cells + shift, 1.0f) - 0.5f;
      const float cy = std::fmod(y * cells, 1.0f) - 0.5f;
      const float angle = std::atan2(cy, cx);
      const float radius = std::sqrt(cx * cx + cy * cy);
      const float star = 0.2f + 0.12f * std::cos(5.0f * angle + 1.5708f);
      if (radius < star) return {1.0f, 0.84f, 0.2f};
      if (std::fabs(cx) > 0.44f && std::fabs(cy) > 0.44f) return {1.0f, 1.0f, 1.0f};
      return {0.58f, 0.24f, 0.92f};
    }
    case 8: {  // rainbow: soft vertical bands of six stage colours
      static const Rgb bands[] = {{1.0f, 0.3f, 0.35f}, {1.0f, 0.62f, 0.2f}, {1.0f, 0.9f, 0.25f},
                                  {0.35f, 0.88f, 0.45f}, {0.3f, 0.7f, 1.0f}, {0.7f, 0.45f, 1.0f}};
      const float f = x * 6.0f;
      const int b = std::min(static_cast<int>(f), 5);
      const float edge = f - static_cast<float>(b);
      return edge > 0.9f && b < 5 ? Mix(bands[b], bands[b + 1], (edge - 0.9f) * 10.0f) : bands[b];
    }
    case 9: {  // leopard: tawny with dark rosettes round lighter middles
      const float cells = 7.0f;
      const float row = std::floor(y * cells);
      const float cx = std::fmod(x * cells + std::fmod(row * 0.37f, 1.0f), 1.0f) - 0.5f;
      const float cy = std::fmod(y * cells, 1.0f) - 0.5f;
      const float d = std::sqrt(cx * cx * 1.4f + cy * cy);
      if (d > 0.2f && d < 0.27f) return {0.45f, 0.22f, 0.08f};
      if (d <= 0.2f) return {0.95f, 0.62f, 0.2f};
      return {1.0f, 0.8f, 0.42f};
    }
    case 10: {  // hearts: cherry hearts on blush pink
      const float cells = 6.0f;
      const float row = std::floor(y * cells);
      const float shift = std::fmod(row, 2.0f) * 0.5f;
      const float hx = (std::fmod(x * cells + shift, 1.0f) - 0.5f) * 2.6f;
      const float hy = -(std::fmod(y * cells, 1.0f) - 0.55f) * 2.6f;
      const float a = hx * hx + hy * hy - 0.5f;
      return a * a * a - hx * hx * hy * hy * hy < 0 ? Rgb{0.92f, 0.1f, 0.3f} : Rgb{1.0f, 0.8f, 0.88f};
    }
    case 11: {  // tie-dye: swirls of turquoise, pink and yellow
      const float dx = x - 0.5f, dy = y - 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float t = std::fmod(std::atan2(dy, dx) / 6.2832f + r * 3.0f + 1.0f, 1.0f);
      static const Rgb ring[] = {{0.2f, 0.9f, 0.9f}, {1.0f, 0.4f, 0.75f}, {1.0f, 0.92f, 0.3f}};
      const float f = t * 3.0f;
      const int k = static_cast<int>(f) % 3;
      return Mix(ring[k], ring[(k + 1) % 3], f - std::floor(f));
    }
    case 12: {  // tartan: red checks crossed by gold and navy threads
      const float fx = std::fmod(x * 4.0f, 1.0f), fy = std::fmod(y * 4.0f, 1.0f);
      const bool goldX = fx > 0.45f && fx < 0.52f, goldY = fy > 0.45f && fy < 0.52f;
      if (goldX || goldY) return {1.0f, 0.82f, 0.2f};
      const bool darkX = fx < 0.22f, darkY = fy < 0.22f;
      if (darkX && darkY) return {0.62f, 0.06f, 0.12f};
      return darkX || darkY ? Rgb{0.82f, 0.1f, 0.16f} : Rgb{0.96f, 0.22f, 0.24f};
    }
    case 13: {  // lightning: yellow bolts across electric blue
      const float fy = std::fmod(y * 3.0f, 1.0f);
      const float fx = std::fmod(x * 4.0f, 1.0f);
      const float zig = fy < 0.5f ? 0.35f + fy * 0.6f : 0.65f - (fy - 0.5f) * 0.6f + 0.15f;
      return std::fabs(fx - zig) < 0.1f ? Rgb{1.0f, 0.95f, 0.2f} : Rgb{0.1f, 0.45f, 1.0f};
    }
    case 14: {  // sequins: gold scales with a shine at the top of each
      const float cells = 10.0f;
      const float row = std::floor(y * cells);
      const float shift = std::fmod(row, 2.0f) * 0.5f;
      const float cx = std::fmod(x * cells + shift, 1.0f) - 0.5f;
      const float cy = std::fmod(y * cells, 1.0f);
      const float shine = std::clamp(1.0f - std::sqrt(cx * cx + (cy - 0.3f) * (cy - 0.3f)) * 2.2f, 0.0f, 1.0f);
      const Rgb gold{0.98f, 0.72f, 0.16f};
      return Mix(gold, Rgb{1.0f, 0.97f, 0.8f}, shine * shine);
    }
  }
  return {1, 1, 1};
}

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SkinStyle ShopSkinStyle(int code) {
  using paint::Hex;
  SkinStyle s = PerformerSkinStyle();
  s.outfit = OutfitFromPicture(std::make_shared<const engine::Image>(MakeSkin(code)));
  // The later outfits come with a look of their own: hair, trousers, shoes and the bow.
  struct Look {
    std::uint32_t hair, bottom, shoes, accent, accessory;
  };
  static constexpr Look kLooks[] = {
      {0xFFC93F, 0x3A2C7A, 0xFFD23F, 0xFFFFFF, 0xFFD23F},  //  7 star field
      {0x46C8FF, 0xFFFFFF, 0xFF6FA8, 0xFF4F6F, 0x7FE07A},  //  8 rainbow
      {0x5A3420, 0x2B1E18, 0x1E1A1A, 0xFFC85A, 0xE8A040},  //  9 leopard
      {0xFF7FB0, 0xFFFFFF, 0xE8164E, 0xE8164E, 0xE8164E},  // 10 hearts
      {0x2FD4C8, 0x6A4FE8, 0xFFE04F, 0xFF6FA8, 0xFF6FA8},  // 11 tie-dye
      {0xD8642A, 0x1F2A5A, 0x3A2418, 0xFFD23F, 0x1F2A5A},  // 12 tartan
      {0xF2F2FF, 0x1A2A6A, 0xFFE63F, 0xFFE63F, 0x2F7FFF},  // 13 lightning
      {0x1C1428, 0x1C1428, 0xFFD060, 0xFFF2C0, 0xFFD060},  // 14 sequins
  };
  if (code >= 7 && code <= kSkinCount) {
    const Look& look = kLooks[code - 7];
    s.hair = Hex(look.hair);
    s.bottom = Hex(look.bottom);
    s.shoes = Hex(look.shoes);
    s.accent = Hex(look.accent);
    s.accessory = Hex(look.accessory);
  }
  return s;
}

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
