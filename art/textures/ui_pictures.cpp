// Panels, bars, buttons and level badges: the soft rounded shapes the menus are built from.
#include "art/textures/glyphs.h"
#include "art/textures/painters.h"
#include "art/textures/palette.h"

namespace art::painters {
namespace {

using namespace paint;
namespace pal = palette;

// A rounded bar or button shape filling the canvas less a margin for the shadow.
auto Rounded(float w, float h, float margin, float corner, float bottom_margin) {
  // Image y grows downwards, so the shape runs from margin to h - bottom_margin. With h = 128,
  // margin 10 and bottom margin 16, the centre is y = 61 and the half height 51, giving 10 to 112,
  // the y0 and y1 the buttons set.
  const Vec2 c{w * 0.5f, (h - bottom_margin + margin) * 0.5f};
  const Vec2 half{w * 0.5f - margin, (h - bottom_margin - margin) * 0.5f};
  // Captures by copy because the returned function outlives the locals c and half.
  return [=](Vec2 p) { return paint::Box(p, c, half, corner); };
}

Picture ColouredButton(Rgba top, Rgba bottom) {
  Canvas c(256, 128);
  Sticker s;
  s.top = top;
  s.bottom = bottom;
  s.rim_width = 6;
  s.lip = 12;
  // The lip is derived from the bottom colour, so a new colour pair needs no third colour.
  s.lip_colour = Shade(bottom, -0.3f);
  s.shadow = 6;
  s.gloss = 0.4f;
  s.y0 = 10;
  s.y1 = 112;
  DrawSticker(c, Rounded(256, 128, 10, 40, 16), s);
  return c.Finish();
}

// A round level badge with a white mark in the middle.
template <class Mark>
Picture Badge(Rgba top, Rgba bottom, const Mark& mark) {
  Canvas c(192, 192);
  const Vec2 centre{96, 92};
  // The paint:: prefix is needed because this namespace declares its own Circle(), which takes no
  // arguments. The disc spans y 20 to 164, matching y0 and y1 below, so moving the centre or
  // radius means changing those too.
  auto disc = [&](Vec2 p) { return paint::Circle(p, centre, 72); };
  Sticker s;
  s.top = top;
  s.bottom = bottom;
  s.rim_width = 8;
  s.lip = 10;
  s.shadow = 8;
  s.gloss = 0.4f;
  s.y0 = 20;
  s.y1 = 164;
  DrawSticker(c, disc, s);
  // Drawn after the sticker so that it lies on top, and 4 pixels above the disc's centre.
  mark(c, Vec2{centre.x, centre.y - 4});
  return c.Finish();
}

}  // namespace

Picture White() {
  Canvas c(16, 16);
  c.Wash([](Vec2) { return kWhite; });
  return c.Finish();
}

Picture Panel() {
  // Tinted by the scene, so white with only a pale lip.
  Canvas c(128, 128);
  auto shape = [](Vec2 p) { return paint::Box(p, {64, 64}, {62, 62}, 40); };
  c.Fill(shape, Rgba{0.88f, 0.88f, 0.92f, 1});
  // Taking the larger of two distances keeps only the overlap of the shape and a copy of it moved
  // up 8 pixels. At x = 64 the white face ends at y = 118 while the shape ends at 126, so the
  // strip between them stays pale grey as the lip.
  c.Fill([&](Vec2 p) { return std::max(shape(p), shape(p + Vec2{0, 8})); }, kWhite);
  return c.Finish();
}

Picture PanelRound() {
  Canvas c(160, 160);
  Sticker s;
  s.top = kWhite;
  s.bottom = pal::kCream;
  s.rim_width = 0;
  s.lip = 12;
  s.lip_colour = pal::kLilacLight;
  s.shadow = 8;
  s.gloss = 0;
  s.y0 = 8;
  s.y1 = 148;
  // The shape spans y 8 to 148, the same range as y0 and y1.
  DrawSticker(c, Rounded(160, 160, 8, 52, 12), s);
  return c.Finish();
}

Picture Circle() {
  Canvas c(128, 128);
  c.Fill([](Vec2 p) { return paint::Circle(p, {64, 64}, 62); }, kWhite);
  return c.Finish();
}

Picture BarBack() {
  Canvas c(256, 64);
  // A corner radius equal to the half height of 30 makes the ends full half circles.
  c.Fill([](Vec2 p) { return paint::Box(p, {128, 32}, {126, 30}, 30); }, kWhite);
  return c.Finish();
}

Picture BarFill() {
  Canvas c(256, 64);
  // Four pixels smaller on each side than the shape in BarBack, so a rim of the back shows when
  // both are drawn at the same size and place.
  auto shape = [](Vec2 p) { return paint::Box(p, {128, 32}, {122, 26}, 26); };
  c.Fill(shape, Rgba{0.82f, 0.82f, 0.86f, 1});
  auto face = [&](Vec2 p) { return std::max(shape(p), shape(p + Vec2{0, 7})); };
  c.Fill(face, kWhite);
  // A translucent highlight across y 14 to 24, painted last so it lies over the white face.
  c.Fill([](Vec2 p) { return paint::Box(p, {128, 19}, {104, 5}, 5); }, Rgba{1, 1, 1, 0.55f});
  return c.Finish();
}

Picture Button() {
  // Tinted by the scene: a white face over a grey lip, so any colour gives a pressed-in edge.
  Canvas c(256, 128);
  Sticker s;
  s.top = kWhite;
  s.bottom = Rgba{0.9f, 0.9f, 0.93f, 1};
  s.lip = 12;
  s.lip_colour = Rgba{0.7f, 0.7f, 0.76f, 1};
  s.shadow = 6;
  s.shadow_colour = Rgba{0.2f, 0.15f, 0.3f, 0.25f};
  s.gloss = 0.5f;
  s.y0 = 10;
  s.y1 = 112;
  DrawSticker(c, Rounded(256, 128, 10, 40, 16), s);
  return c.Finish();
}

Picture ButtonGreen() {
  return ColouredButton(Hex(0x7BEA8C), pal::kGreenDeep);
}
Picture ButtonPink() {
  return ColouredButton(pal::kPinkLight, pal::kPinkDeep);
}
Picture ButtonBlue() {
  return ColouredButton(Hex(0x8FD0FF), pal::kBlueDeep);
}

Picture LevelOpen() {
  return Badge(pal::kLemon, pal::kGold, [](Canvas& c, Vec2 m) {
    const Outline star = StarOutline(m, 42, 0.5f, 5);
    // Subtracting 4 from the distance pushes the star's edge outwards, making it fatter and its
    // points softer.
    c.Fill([&](Vec2 p) { return star(p) - 4; }, kWhite);
  });
}

Picture LevelLocked() {
  return Badge(pal::kGrey, pal::kGreyDeep,
               [](Canvas& c, Vec2 m) { glyphs::LockMark(c, m, 1.0f, kWhite); });
}

Picture LevelDone() {
  return Badge(Hex(0x8AF0A8), pal::kGreenDeep,
               [](Canvas& c, Vec2 m) { glyphs::Check(c, m, 1.0f, kWhite); });
}

Picture HitCircle() {
  Canvas c(256, 256);
  const Vec2 m{128, 128};
  // The faint disc goes down first, so the two rings painted after it stay crisp on top.
  c.Fill([&](Vec2 p) { return paint::Circle(p, m, 104); }, Rgba{1, 1, 1, 0.16f});
  c.Fill([&](Vec2 p) { return paint::Ring(paint::Circle(p, m, 112), 10); }, kWhite);
  c.Fill([&](Vec2 p) { return paint::Ring(paint::Circle(p, m, 86), 3); }, Rgba{1, 1, 1, 0.6f});
  return c.Finish();
}

}  // namespace art::painters
