/*
 * Paints the shop's cards and icons and registers them as lazy textures with a sprite each.
 * RegisterShopArt adds the pose clips first, then hands the picture painters to AddPicture, which
 * passes them on uncalled. The card painters describe a figure in a FigureShot and let PaintFigure
 * draw it, while the icons are built shape by shape on a Canvas.
 */
#include "shop/shop_art.h"

#include <algorithm>
#include <cmath>

#include "art/art_assets.h"
#include "art/rig/performer_rig.h"
#include "art/skins.h"
#include "art/textures/paint.h"
#include "art/textures/palette.h"
#include "shop/figure_picture.h"

namespace shop_art {
namespace {

using namespace art::paint;
namespace pal = art::palette;

constexpr int kCardWidth = 256, kCardHeight = 320;

std::shared_ptr<engine::Image> EditIcon() {
  // A pencil on a round white badge, pointing down to the left like one about to write.
  Canvas c(128, 128);
  const Vec2 m{64, 62};
  Sticker badge;
  badge.top = kWhite;
  badge.bottom = Hex(0xEDE6F7);
  badge.rim_width = 5;
  badge.rim = Hex(0x7B4FD8);
  badge.shadow = 5;
  badge.gloss = 0.2f;
  badge.y0 = 14;
  badge.y1 = 110;
  DrawSticker(c, [&](Vec2 p) { return Circle(p, m, 48); }, badge);
  auto along = [&](Vec2 p) { return Rotate(p - m, -45); };  // the pencil's own frame: x along it
  // The order of the fills matters where shapes overlap: the dark tip comes last so that it covers
  // the point of the sand-coloured wood.
  c.Fill([&](Vec2 p) { return Box(along(p), {6, 0}, {26, 11}, 3); }, pal::kYellow, 1.2f);
  c.Fill([&](Vec2 p) { return Box(along(p), {34, 0}, {6, 11}, 3); }, pal::kPink, 1.2f);
  c.Fill([&](Vec2 p) { return Triangle(along(p), {-28, 0}, 13, 180); }, pal::kSand, 1.2f);
  c.Fill([&](Vec2 p) { return Triangle(along(p), {-36, 0}, 5, 180); }, pal::kInk, 1.2f);
  return c.Finish();
}

std::shared_ptr<engine::Image> Viewfinder() {
  // Four corner brackets, white on a faint dark edge so they read over any backdrop.
  Canvas c(256, 256);
  const float arm = 70, inset = 14, width = 9;
  for (int corner = 0; corner < 4; ++corner) {
    // Bit 0 of `corner` picks right over left and bit 1 bottom over top, and the signs turn the
    // arms inward: corner 1 sits at (242, 14) with its arms going left and down.
    const float sx = corner % 2 ? -1.0f : 1.0f, sy = corner / 2 ? -1.0f : 1.0f;
    const Vec2 at{corner % 2 ? 256 - inset : inset, corner / 2 ? 256 - inset : inset};
    auto bracket = [&](Vec2 p) {
      // The smaller of two distances joins both arms into one shape.
      return std::min(Capsule(p, at, at + Vec2{sx * arm, 0}, width), Capsule(p, at, at + Vec2{0, sy * arm}, width));
    };
    // Taking 3 off the distance grows the shape by 3 px all round, and painting it first leaves a
    // dark rim showing outside the white.
    c.Fill([&](Vec2 p) { return bracket(p) - 3; }, WithAlpha(pal::kInk, 0.35f), 4);
    c.Fill(bracket, kWhite, 1.2f);
  }
  return c.Finish();
}

void AddPicture(engine::Assets& assets, const std::string& name, int width, int height,
                std::function<std::shared_ptr<const engine::Image>()> paint, float border = 0) {
  auto texture = art::MakeLazyTexture(name, width, height, std::move(paint));
  auto sprite = engine::MakeSprite(texture, {0.5f, 0.5f}, 100.0f);
  for (float& b : sprite->border) b = border;
  assets.Add(texture);
  assets.Add(sprite);
}

}  // namespace

std::string SkinCardName(int code) {
  return "skin_card_" + std::to_string(code);
}
std::string PoseCardName(int code) {
  return "pose_card_" + std::to_string(code);
}
std::string BackdropName(int code) {
  return "backdrop_" + std::to_string(code);
}

std::shared_ptr<engine::Image> PaintSkinCard(int code) {
  FigureShot shot;
  shot.width = kCardWidth;
  shot.height = kCardHeight;
  shot.turn = 18;
  // The same style call paints the skin_N texture, so the card shows what the performer will wear.
  shot.skin = art::PaintSkin(art::ShopSkinStyle(code));
  return PaintFigure(shot);
}

std::shared_ptr<engine::Image> PaintPoseCard(int code) {
  // The card may be painted without RegisterShopArt having run, and poses 7 to 10 need these
  // clips; repeated calls add nothing.
  AddShopPoseClips();
  FigureShot shot;
  shot.width = kCardWidth;
  shot.height = kCardHeight;
  shot.clip = "pose" + std::to_string(code);
  return PaintFigure(shot);
}

void RegisterShopArt(engine::Assets& assets) {
  AddShopPoseClips();
  for (int code = 1; code <= art::kSkinCount; ++code) {
    // Each painter captures `code` by value because it runs after the loop has moved on.
    assets.Add(art::MakeLazyTexture(art::SkinTextureName(code), art::kSkinTextureSize, art::kSkinTextureSize,
                                    [code] { return std::shared_ptr<const engine::Image>(art::PaintSkin(art::ShopSkinStyle(code))); }));
    AddPicture(assets, SkinCardName(code), kCardWidth, kCardHeight, [code] { return PaintSkinCard(code); });
  }
  for (int code = 1; code <= kPoseCount; ++code)
    AddPicture(assets, PoseCardName(code), kCardWidth, kCardHeight, [code] { return PaintPoseCard(code); });
  for (int code = 0; code < kBackdropCount; ++code)
    AddPicture(assets, BackdropName(code), kBackdropWidth, kBackdropHeight, [code] { return PaintBackdrop(code); });
  AddPicture(assets, "edit_icon", 128, 128, EditIcon);
  // The arms end 14 + 70 = 84 px from the edge, inside the 96 px border, so slicing doesn't
  // stretch them.
  AddPicture(assets, "viewfinder", 256, 256, Viewfinder, 96);
}

}  // namespace shop_art
