// Icons: hearts, stars, the like and follower marks, arrows, the menu buttons' pictures.
#include "art/textures/glyphs.h"
#include "art/textures/painters.h"
#include "art/textures/palette.h"

namespace art::painters {
namespace {

using namespace paint;
namespace pal = palette;

// Rim and shadow are set in pixels for a 128 px canvas; a caller drawing at another size must
// rescale both itself, as AppIcon does. y0 and y1 are the top and bottom rows of the shape being
// coloured, and fields not set here keep the Sticker defaults.
Sticker IconStyle(Rgba top, Rgba bottom, float y0, float y1) {
  Sticker s;
  s.top = top;
  s.bottom = bottom;
  s.rim_width = 7;
  s.shadow = 6;
  s.gloss = 0.38f;
  s.y0 = y0;
  s.y1 = y1;
  return s;
}

// A round coloured badge with a white mark: the style of the like, follower and sound icons.
template <class MarkSdf>
Picture RoundBadge(Rgba top, Rgba bottom, const MarkSdf& mark) {
  Canvas c(128, 128);
  // The centre sits 3 px above the canvas middle: with radius 50 the disc spans rows 11 to 111,
  // which leaves 17 px below it against 11 above.
  const Vec2 m{64, 61};
  Sticker s = IconStyle(top, bottom, 10, 112);
  s.lip = 6;
  DrawSticker(
      c, [&](Vec2 p) { return paint::Circle(p, m, 50); }, s);
  c.Fill([&](Vec2 p) { return mark(p, Vec2{m.x, m.y - 2}); }, kWhite);
  return c.Finish();
}

Picture Arrow(float degrees) {
  // Tinted by the games: a white arrow with a pale lip and a soft rim.
  Canvas c(128, 128);
  const Vec2 m{64, 62};
  // The sampling point is turned by -degrees about m, which turns the arrow itself by +degrees;
  // with y downwards, 90 points it down. Only the shape turns: the gradient and the lip stay tied
  // to the canvas, so all four arrows are shaded alike.
  auto shape = [&](Vec2 p) { return glyphs::ArrowSdf(m + Rotate(p - m, -degrees), m, 104); };
  Sticker s;
  s.top = kWhite;
  s.bottom = Rgba{0.93f, 0.93f, 0.96f, 1};
  s.lip = 7;
  s.lip_colour = Rgba{0.72f, 0.72f, 0.8f, 1};
  s.shadow = 5;
  s.gloss = 0;
  s.y0 = 10;
  s.y1 = 116;
  DrawSticker(c, shape, s);
  return c.Finish();
}

}  // namespace

Picture Heart() {
  Canvas c(128, 128);
  auto shape = [](Vec2 p) { return paint::Heart(p, {64, 66}, 104); };
  DrawSticker(c, shape, IconStyle(Hex(0xFF86A6), Hex(0xEE3A63), 14, 112));
  // A little shine on the left lobe.
  c.Fill([](Vec2 p) { return paint::Ellipse(p, {40, 46}, {9, 6}); }, Rgba{1, 1, 1, 0.8f});
  return c.Finish();
}

Picture HeartEmpty() {
  Canvas c(128, 128);
  auto shape = [](Vec2 p) { return paint::Heart(p, {64, 66}, 104); };
  // The outline is the same as in Heart, so a full and an empty heart line up when one replaces
  // the other; only the partly transparent colours (alpha 0.75), the weaker gloss and the missing
  // shine differ.
  Sticker s = IconStyle(Rgba{0.78f, 0.72f, 0.9f, 0.75f}, Rgba{0.6f, 0.54f, 0.76f, 0.75f}, 14, 112);
  s.gloss = 0.2f;
  DrawSticker(c, shape, s);
  return c.Finish();
}

Picture Cross() {
  Canvas c(128, 128);
  // Half the size plus the thickness gives the reach: 31 + 15 = 46 px each way from row 62, so
  // rows 16 to 108, which y0 and y1 follow.
  auto shape = [](Vec2 p) { return glyphs::CrossSdf(p, {64, 62}, 62, 15); };
  Sticker s;
  s.top = kWhite;
  s.bottom = Rgba{0.92f, 0.92f, 0.95f, 1};
  s.lip = 6;
  s.lip_colour = Rgba{0.75f, 0.74f, 0.8f, 1};
  s.shadow = 5;
  s.gloss = 0;
  s.y0 = 16;
  s.y1 = 110;
  DrawSticker(c, shape, s);
  return c.Finish();
}

Picture CrossRed() {
  Canvas c(128, 128);
  auto shape = [](Vec2 p) { return glyphs::CrossSdf(p, {64, 62}, 62, 15); };
  Sticker s = IconStyle(Hex(0xFF7A86), pal::kRedDeep, 16, 110);
  s.lip = 5;
  DrawSticker(c, shape, s);
  return c.Finish();
}

Picture Star() {
  Canvas c(128, 128);
  const Outline star = StarOutline({64, 67}, 54, 0.5f, 5);
  auto shape = [&](Vec2 p) { return star(p) - 5; };
  Sticker s = IconStyle(Hex(0xFFEE8A), Hex(0xFFAE1F), 10, 118);
  s.lip = 4;
  s.lip_colour = Hex(0xE8871A);
  DrawSticker(c, shape, s);
  return c.Finish();
}

Picture AppIcon(int size) {
  Canvas c(size, size);
  // Lengths are scaled by f from a 128 px design. For size 512, f is 4: the star radius becomes
  // 184, its growth 16 and the rim 28 px.
  const float f = static_cast<float>(size) / 128.0f;
  // The start-up screen's night violet on a rounded tile, the star of the show on it.
  c.FillVertical([&](Vec2 p) { return Box(p, {64 * f, 64 * f}, {60 * f, 60 * f}, 26 * f); },
                 Hex(0x5A2A8C), Hex(0x2B1052), 4 * f, 124 * f);
  const Outline star = StarOutline({64 * f, 68 * f}, 46 * f, 0.5f, 5);
  auto shape = [&](Vec2 p) { return star(p) - 4 * f; };
  Sticker s = IconStyle(Hex(0xFFEE8A), Hex(0xFFAE1F), 20 * f, 114 * f);
  // IconStyle gave fixed pixel values, so they are multiplied here; without this the rim would
  // look thinner as the icon grows.
  s.rim_width *= f;
  s.shadow *= f;
  s.lip = 4 * f;
  s.lip_colour = Hex(0xE8871A);
  DrawSticker(c, shape, s);
  return c.Finish();
}

Picture Like() {
  return RoundBadge(Hex(0xFF8FB4), pal::kPinkDeep, [](Vec2 p, Vec2 m) {
    return paint::Heart(p, {m.x, m.y + 2}, 58);
  });
}

Picture Follower() {
  return RoundBadge(Hex(0x8ACBFF), pal::kBlueDeep, [](Vec2 p, Vec2 m) {
    return glyphs::PersonSdf(p, {m.x, m.y - 2}, 0.78f);
  });
}

Picture SoundOn() {
  return RoundBadge(Hex(0x7EEBC4), Hex(0x22B886), [](Vec2 p, Vec2 m) {
    const Vec2 s{m.x - 8, m.y};
    const float speaker = glyphs::SpeakerSdf(p, s, 0.72f);
    // Two sound waves: arcs on the right.
    auto arc = [&](float r) {
      // A ring kept only where x is at least s.x + 10 and y is within 0.8 r of the middle, which
      // leaves a short arc: 24 px up and down for r = 30. The speaker ends near s.x + 8, so the
      // arcs do not touch it.
      return std::max(paint::Ring(paint::Circle(p, {s.x + 4, s.y}, r), 3.6f),
                      std::max(s.x + 10 - p.x, std::fabs(p.y - s.y) - r * 0.8f));
    };
    return std::min(speaker, std::min(arc(18), arc(30)));
  });
}

Picture SoundOff() {
  return RoundBadge(pal::kGrey, pal::kGreyDeep, [](Vec2 p, Vec2 m) {
    // Speaker and cross share the badge: the speaker moves 12 px left, ending about 4 px left of
    // the middle, and the cross starts about 9 px right of it.
    const Vec2 s{m.x - 12, m.y};
    return std::min(glyphs::SpeakerSdf(p, s, 0.72f),
                    glyphs::CrossSdf(p, {m.x + 22, m.y}, 18, 4.2f));
  });
}

Picture Plane() {
  // A chubby little plane flying right: white body, pink stripe, blue wings and windows.
  Canvas c(256, 160);
  auto body = [](Vec2 p) { return paint::Capsule(p, {58, 84}, {196, 80}, 26); };
  auto nose = [](Vec2 p) { return paint::Ellipse(p, {204, 82}, {30, 24}); };
  auto fuselage = [&](Vec2 p) { return paint::SmoothUnion(body(p), nose(p), 8); };
  auto tail = [](Vec2 p) {
    const Vec2 v[4] = {{40, 84}, {44, 30}, {70, 30}, {96, 80}};
    return paint::Polygon(p, v) - 6;
  };
  auto wing = [](Vec2 p) {
    const Vec2 v[4] = {{110, 88}, {150, 88}, {118, 140}, {96, 140}};
    return paint::Polygon(p, v) - 6;
  };
  auto far_wing = [](Vec2 p) {
    const Vec2 v[4] = {{118, 70}, {150, 70}, {128, 40}, {110, 40}};
    return paint::Polygon(p, v) - 5;
  };
  // The parts are joined into one silhouette so that shadow and rim follow the outer edge only;
  // rims drawn part by part would show as white lines across the plane.
  auto all = [&](Vec2 p) {
    return std::min(std::min(fuselage(p), tail(p)), std::min(wing(p), far_wing(p)));
  };
  // Shadow and white rim round the whole silhouette, then the parts back to front.
  c.Fill([&](Vec2 p) { return all(p - Vec2{0, 5}) - 7; }, Rgba{kInk.r, kInk.g, kInk.b, 0.25f}, 6);
  c.Fill([&](Vec2 p) { return all(p) - 7; }, kWhite);
  c.FillVertical(far_wing, pal::kBlueDeep, Hex(0x2E5FC0), 40, 70);
  c.FillVertical(tail, pal::kPink, pal::kPinkDeep, 30, 84);
  c.FillVertical(fuselage, kWhite, Hex(0xD8DCEE), 54, 110);
  // max keeps only what is inside both the fuselage and a band from row 86 to 98, so the stripe
  // follows the rounded ends without a shape of its own.
  c.Fill([&](Vec2 p) { return std::max(fuselage(p), std::fabs(p.y - 92) - 6); }, pal::kPink);
  for (int i = 0; i < 4; ++i) {
    const Vec2 w{120.0f + i * 22.0f, 72};
    c.Fill([&](Vec2 p) { return paint::Circle(p, w, 7.5f); }, pal::kSky);
    c.Fill([&](Vec2 p) { return paint::Circle(p, w + Vec2{-2, -2}, 2.5f); }, Rgba{1, 1, 1, 0.9f});
  }
  // The near wing is painted after the fuselage because its root, at row 88, lies on the body; the
  // far wing went first so that the body hides its root.
  c.FillVertical(wing, pal::kSkyLight, pal::kBlueDeep, 88, 140);
  c.Fill([](Vec2 p) { return paint::Capsule(p, {80, 66}, {180, 62}, 3); }, Rgba{1, 1, 1, 0.7f});
  return c.Finish();
}

Picture ProfileDefault() {
  Canvas c(256, 256);
  const Vec2 m{128, 126};
  auto disc = [&](Vec2 p) { return paint::Circle(p, m, 112); };
  c.Fill([&](Vec2 p) { return disc(p - Vec2{0, 5}) - 8; }, Rgba{kInk.r, kInk.g, kInk.b, 0.25f}, 6);
  c.Fill([&](Vec2 p) { return disc(p) - 8; }, kWhite);
  c.FillVertical(disc, pal::kSkyLight, pal::kLilac, 14, 238);
  // The person, cut off by the disc at the bottom.
  c.FillVertical(
      [&](Vec2 p) {
        // Intersecting with the disc trims the shoulders: at row 210 they reach about 83 px from
        // the middle, the disc only 74.
        return std::max(glyphs::PersonSdf(p, {128, 132}, 2.3f), disc(p));
      },
      kWhite, pal::kLilacLight, 60, 238);
  return c.Finish();
}

Picture Lock() {
  Canvas c(128, 128);
  const Vec2 m{64, 66};
  const float s = 1.35f;
  auto shackle = [&](Vec2 p) { return glyphs::PadlockShackleSdf(p, m, s); };
  auto body = [&](Vec2 p) { return glyphs::PadlockBodySdf(p, m, s); };
  auto all = [&](Vec2 p) { return std::min(shackle(p), body(p)); };
  c.Fill([&](Vec2 p) { return all(p - Vec2{0, 4}) - 7; }, Rgba{kInk.r, kInk.g, kInk.b, 0.25f}, 6);
  c.Fill([&](Vec2 p) { return all(p) - 7; }, kWhite);
  c.FillVertical(shackle, pal::kSilver, pal::kGreyDeep, 20, 70);
  Sticker st = IconStyle(Hex(0xFFE27A), pal::kGold, 50, 116);
  // The rim and shadow were already drawn round shackle and body together, so the sticker's own
  // are turned off; left on, they would edge the body alone and cut across the shackle.
  st.rim_width = 0;
  st.shadow = 0;
  st.lip = 6;
  DrawSticker(c, body, st);
  c.Fill(
      [&](Vec2 p) {
        return std::min(paint::Circle(p, {m.x, m.y + 10 * s}, 7 * s),
                        paint::Box(p, {m.x, m.y + 20 * s}, {3 * s, 8 * s}, 2));
      },
      Hex(0x8A5A12));
  return c.Finish();
}

Picture ArrowUp() {
  return Arrow(-90);
}
Picture ArrowDown() {
  return Arrow(90);
}
Picture ArrowLeft() {
  return Arrow(180);
}
Picture ArrowRight() {
  return Arrow(0);
}

Picture ShopIcon() {
  // A shopping bag with a heart.
  Canvas c(128, 128);
  auto bag = [](Vec2 p) {
    const Vec2 v[4] = {{30, 46}, {98, 46}, {104, 108}, {24, 108}};
    return paint::Polygon(p, v) - 6;
  };
  auto handle = [](Vec2 p) {
    // Only the upper half of the ring is kept. Its cut ends at row 46 lie under the bag, whose
    // edge is at row 40 and which is painted later.
    return std::max(paint::Ring(paint::Circle(p, {64, 46}, 20), 5), p.y - 46);
  };
  auto all = [&](Vec2 p) { return std::min(bag(p), handle(p)); };
  c.Fill([&](Vec2 p) { return all(p - Vec2{0, 4}) - 7; }, Rgba{kInk.r, kInk.g, kInk.b, 0.25f}, 6);
  c.Fill([&](Vec2 p) { return all(p) - 7; }, kWhite);
  c.Fill(handle, pal::kViolet);
  Sticker s = IconStyle(Hex(0xFF9CC2), pal::kPinkDeep, 40, 114);
  s.rim_width = 0;
  s.shadow = 0;
  s.lip = 6;
  DrawSticker(c, bag, s);
  c.Fill([](Vec2 p) { return paint::Heart(p, {64, 78}, 40); }, kWhite);
  return c.Finish();
}

Picture Video() {
  // A little screen with a play mark: the button plays a video advert.
  Canvas c(128, 128);
  auto screen = [](Vec2 p) { return paint::Box(p, {64, 64}, {50, 38}, 16); };
  c.Fill([&](Vec2 p) { return screen(p - Vec2{0, 4}) - 5; }, Rgba{kInk.r, kInk.g, kInk.b, 0.3f}, 6);
  Sticker s = IconStyle(kWhite, Hex(0xE9E2F5), 26, 102);
  s.rim_width = 0;
  s.shadow = 0;
  s.lip = 5;
  s.lip_colour = Hex(0xC9BEDF);
  DrawSticker(c, screen, s);
  c.Fill([](Vec2 p) { return paint::Triangle(p, {69, 62}, 22, 0) - 3; }, kInk);
  return c.Finish();
}

Picture PoseIcon() {
  // A camera: the pose studio takes the profile photo.
  Canvas c(128, 128);
  auto body = [](Vec2 p) { return paint::Box(p, {64, 72}, {48, 34}, 14); };
  auto bump = [](Vec2 p) { return paint::Box(p, {64, 38}, {20, 10}, 6); };
  auto all = [&](Vec2 p) { return std::min(body(p), bump(p)); };
  c.Fill([&](Vec2 p) { return all(p - Vec2{0, 4}) - 7; }, Rgba{kInk.r, kInk.g, kInk.b, 0.25f}, 6);
  c.Fill([&](Vec2 p) { return all(p) - 7; }, kWhite);
  c.FillVertical(bump, pal::kBlueDeep, Hex(0x2E5FC0), 28, 48);
  Sticker s = IconStyle(Hex(0x8ACBFF), pal::kBlueDeep, 38, 106);
  s.rim_width = 0;
  s.shadow = 0;
  s.lip = 5;
  DrawSticker(c, body, s);
  // White with radius 25 under a dark radius 18 leaves a 7 px ring round the lens.
  c.Fill([](Vec2 p) { return paint::Circle(p, {64, 72}, 25); }, kWhite);
  c.FillVertical(
      [](Vec2 p) {
        return paint::Circle(p, {64, 72}, 18);
      },
      Hex(0x6A4FC8), kInk, 54, 90);
  c.Fill([](Vec2 p) { return paint::Circle(p, {58, 66}, 5); }, Rgba{1, 1, 1, 0.85f});
  c.Fill([](Vec2 p) { return paint::Circle(p, {96, 52}, 5); }, pal::kYellow);
  return c.Finish();
}

}  // namespace art::painters
