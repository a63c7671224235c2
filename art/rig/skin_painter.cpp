// Paints a 256x256 figure skin from a style, region by region (layout in performer_rig.h).
#include <algorithm>
#include <cmath>

#include "art/rig/performer_rig.h"
#include "art/textures/palette.h"

namespace art {
namespace {

using namespace paint;

Area AreaOf(SkinRegion r) {
  const SkinRect& s = SkinRectOf(r);
  return {s.x, s.y, s.x + s.width, s.y + s.height};
}

// A region flat with a soft top-to-bottom shade.
void Flat(Canvas& c, SkinRegion r, Rgba colour, float shade = 0.06f) {
  const SkinRect& s = SkinRectOf(r);
  // The offset is centred on zero: a shade of 0.08 runs from +0.04 at the top edge to -0.04 at the
  // bottom, so the middle keeps the given colour.
  c.Wash([&](Vec2 p) { return Shade(colour, shade * (0.5f - (p.y - s.y) / s.height)); }, AreaOf(r));
}

}  // namespace

std::shared_ptr<engine::Image> PaintSkin(const SkinStyle& style) {
  Canvas c(kSkinTextureSize, kSkinTextureSize);
  Flat(c, SkinRegion::kSkin, style.skin, 0.02f);
  Flat(c, SkinRegion::kHair, style.hair, 0.1f);
  Flat(c, SkinRegion::kEyes, style.eyes, 0);
  Flat(c, SkinRegion::kEyeShine, kWhite, 0);
  Flat(c, SkinRegion::kMouth, style.mouth, 0);
  Flat(c, SkinRegion::kCheeks, style.cheeks, 0);
  Flat(c, SkinRegion::kAccent, style.accent, 0.04f);
  Flat(c, SkinRegion::kBottom, style.bottom, 0.08f);
  Flat(c, SkinRegion::kShoes, style.shoes, 0.1f);
  Flat(c, SkinRegion::kAccessory, style.accessory, 0.05f);

  // The shirt and its pattern. Middle column = the front.
  const SkinRect& t = SkinRectOf(SkinRegion::kTop);
  const Area top = AreaOf(SkinRegion::kTop);
  Flat(c, SkinRegion::kTop, style.top, 0.08f);
  const float cx = t.x + t.width * 0.5f;
  const float body_bottom = t.y + t.height * 0.75f;  // below: the sleeves
  if (style.outfit) {
    // Coordinates are rescaled to 0..1 over the whole shirt region, sleeves included, with v
    // running down.
    c.Wash([&](Vec2 p) { return style.outfit((p.x - t.x) / t.width, (p.y - t.y) / t.height); },
           top);
  }
  // An outfit forces the plain case, so no built-in pattern covers it; the hem below is still
  // painted over it.
  switch (style.outfit ? SkinStyle::Pattern::kPlain : style.pattern) {
    case SkinStyle::Pattern::kPlain:
      break;
    case SkinStyle::Pattern::kStripes:
      // Negative means inside, so each stripe is 7 pixels tall in a 16 pixel period. Since 1000
      // leaves 8 when divided by 16, the first stripe is centred on the region's top edge.
      c.Fill([&](Vec2 p) { return std::fabs(std::fmod(p.y - t.y + 1000, 16.0f) - 8) - 3.5f; },
             style.top_second, 1, top);
      break;
    case SkinStyle::Pattern::kDots:
      c.Fill(
          [&](Vec2 p) {
            const float row = std::floor((p.y - t.y) / 12);
            // Odd rows move half a cell, 6 of 12 pixels, which staggers the dots.
            const float ox = std::fmod(row, 2.0f) * 6;
            const float gx = std::fmod(p.x - t.x + ox + 1000, 12.0f) - 6,
                        gy = std::fmod(p.y - t.y, 12.0f) - 6;
            return std::sqrt(gx * gx + gy * gy) - 2.6f;
          },
          style.top_second, 1, top);
      break;
    case SkinStyle::Pattern::kStar: {
      const Outline star = StarOutline({cx, t.y + 44.0f}, 20, 0.48f, 5);
      c.Fill([&](Vec2 p) { return star(p) - 1; }, style.top_second, 1, top);
      // A 6 pixel belt, from 9 to 3 pixels above the line where the sleeves begin.
      c.Fill([&](Vec2 p) { return std::fabs(p.y - (body_bottom - 6)) - 3; }, style.top_second, 1,
             top);
      break;
    }
    case SkinStyle::Pattern::kBlazer:
      // Open jacket: a shirt-coloured V down the front, lapel edges, two buttons.
      c.Fill(
          [&](Vec2 p) {
            // The half-width shrinks from 16 at the collar to 4 at 100 pixels down, then holds
            // there. The outer max cuts the V off at body_bottom.
            const float half = 16 - (p.y - t.y) * 0.12f;
            return std::max(std::fabs(p.x - cx) - std::max(half, 4.0f), p.y - body_bottom);
          },
          style.top_second, 1, top);
      c.Fill(
          [&](Vec2 p) {
            const float half = 16 - (p.y - t.y) * 0.12f;
            return std::max(std::fabs(std::fabs(p.x - cx) - std::max(half, 4.0f)) - 1.2f,
                            p.y - body_bottom);
          },
          Shade(style.top, -0.3f), 1, top);
      for (int i = 0; i < 2; ++i) {
        c.Fill(
            [&](Vec2 p) {
              // At 70 pixels down the V is 7.6 wide on each side, so a button centred 12 out with
              // radius 2.6 clears the lapel line.
              return paint::Circle(p, {cx + 12, t.y + 70.0f + i * 14}, 2.6f);
            },
            style.accent, 1, top);
      }
      break;
  }
  // Hem of each sleeve and the shirt tail, a touch darker.
  c.Fill([&](Vec2 p) { return std::fabs(p.y - (t.y + t.height - 5)) - 3; },
         Shade(style.top, -0.15f), 1, top);
  // Knee-to-ankle cuff on the trousers.
  const SkinRect& b = SkinRectOf(SkinRegion::kBottom);
  c.Fill([&](Vec2 p) { return std::fabs(p.y - (b.y + b.height - 7)) - 4; },
         Shade(style.bottom, -0.18f), 1, AreaOf(SkinRegion::kBottom));
  // A lace stripe down the uppers, and soles a shade apart from the shoe.
  const SkinRect& sh = SkinRectOf(SkinRegion::kShoes);
  const float sole_top = sh.y + sh.height * 0.78f;
  c.Fill(
      [&](Vec2 p) {
        return std::max(std::fabs(p.x - (sh.x + sh.width * 0.5f)) - 5, p.y - sole_top);
      },
      Shade(style.shoes, 0.45f), 1, AreaOf(SkinRegion::kShoes));
  // Weighted brightness picks a contrasting sole: white shoes give 1.0 and get the darker lilac,
  // while the jury's 0x3A2C55 gives about 0.21 and gets the pale one.
  const float lum = style.shoes.r * 0.3f + style.shoes.g * 0.59f + style.shoes.b * 0.11f;
  const Rgba sole = lum > 0.7f ? Hex(0xC9BFE0) : Hex(0xF4F0FA);
  c.Fill([&](Vec2 p) { return sole_top - p.y; }, sole, 1, AreaOf(SkinRegion::kShoes));
  return c.Finish();
}

std::function<Rgba(float, float)> OutfitFromPicture(std::shared_ptr<const engine::Image> picture) {
  // Capturing the shared pointer by value keeps the picture alive as long as any copy of the
  // returned function.
  return [picture](float u, float v) -> Rgba {
    if (!picture || picture->empty() || picture->channels < 3) return kWhite;
    // At u = 1 a 256 pixel wide picture would give column 256, so the clamp brings it back to 255.
    const int x = std::clamp(static_cast<int>(u * picture->width), 0, picture->width - 1);
    const int y = std::clamp(static_cast<int>(v * picture->height), 0, picture->height - 1);
    // Stepping by the channel count lets RGB and RGBA pictures both work; any alpha is ignored and
    // the result is opaque.
    const uint8_t* px = picture->Row(y) + static_cast<size_t>(x) * picture->channels;
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
  };
}

// ShopSkinStyle starts from this style too, so the skin colour set here shows in the shop outfits
// as well.
SkinStyle PerformerSkinStyle() {
  SkinStyle s;
  s.skin = Hex(0xFFD3B5);
  s.hair = Hex(0x8A4FD8);
  s.top = Hex(0xFF6FA8);
  s.top_second = Hex(0xFFF1A8);
  s.bottom = Hex(0x4F7FE8);
  s.shoes = Hex(0xFFFFFF);
  s.accent = Hex(0xFFD23F);
  s.accessory = Hex(0xFFD23F);
  s.pattern = SkinStyle::Pattern::kStar;
  return s;
}

SkinStyle JurySkinStyle(int seat) {
  SkinStyle s;
  s.pattern = SkinStyle::Pattern::kBlazer;
  s.shoes = Hex(0x3A2C55);
  // The remainder keeps the sign of a negative seat, so 3 is added before the second one: seat -1
  // gives 2 and seat 4 gives 1.
  switch (((seat % 3) + 3) % 3) {
    case 0:  // Warm and bright: a coral blazer.
      s.skin = Hex(0xF5C29E);
      s.hair = Hex(0xFFCF5A);
      s.top = Hex(0xFF7E6B);
      s.top_second = Hex(0xFFFFFF);
      s.bottom = Hex(0x4A3A78);
      s.accent = Hex(0xFFD23F);
      s.accessory = Hex(0x4FB8FF);
      break;
    case 1:  // The serious one: navy and silver.
      s.skin = Hex(0xC98E6A);
      s.hair = Hex(0xE8E6F0);
      s.top = Hex(0x3F5BC8);
      s.top_second = Hex(0xF2F4FF);
      s.bottom = Hex(0x2C2A55);
      s.accent = Hex(0xC9C3D6);
      s.accessory = Hex(0xFF4D5E);
      break;
    default:  // The fun one: mint and pink.
      s.skin = Hex(0xFFDCC4);
      s.hair = Hex(0x3A2A4A);
      s.top = Hex(0x4FDDB0);
      s.top_second = Hex(0xFFF6E8);
      s.bottom = Hex(0x7B4FD8);
      s.accent = Hex(0xFF6FA8);
      s.accessory = Hex(0xFF6FA8);
      break;
  }
  return s;
}

}  // namespace art
