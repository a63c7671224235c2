// The performer's outfits, drawn in code: one bright pattern per skin code "1" .. "6", each a
// 256x256 RGBA picture laid over the body mesh.
#pragma once

#include <string>

#include "platform/image/image.h"

namespace art {

inline constexpr int kSkinCount = 6;
inline constexpr int kSkinSize = 256;

// "skin_1" .. "skin_6": the texture names the scenes use.
std::string SkinTextureName(int code);
// RGBA, top row first; an empty image for a code outside 1 .. kSkinCount.
engine::Image MakeSkin(int code);

}  // namespace art
