// The performer's outfits, drawn in code: one bright pattern per skin code "1" .. kSkinCount,
// each a 256x256 RGBA picture worn as the performer's shirt on the figure's skin layout; from
// code 7 on each outfit also brings its own hair, trousers, shoes and bow.
#pragma once

#include <string>

#include "art/rig/performer_rig.h"
#include "platform/image/image.h"

namespace art {

inline constexpr int kSkinCount = 14;
inline constexpr int kSkinSize = 256;

// "skin_1" .. "skin_14": the texture names the scenes use.
std::string SkinTextureName(int code);
// RGBA, top row first; an empty image for a code outside 1 .. kSkinCount.
engine::Image MakeSkin(int code);
// The whole look of skin `code` (1 .. kSkinCount) for PaintSkin: its pattern as the shirt.
SkinStyle ShopSkinStyle(int code);

}  // namespace art
