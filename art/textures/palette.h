// The game's colours: saturated pastels on a deep violet ink. Pictures, meshes and the skin
// painter all take their colours from here so the whole show reads as one style.
#pragma once

#include "art/textures/paint.h"

namespace art::palette {

using paint::Hex;
using paint::Rgba;

inline constexpr Rgba kPink = Hex(0xFF6FA8), kPinkLight = Hex(0xFFA3C9), kPinkDeep = Hex(0xE8407F);
inline constexpr Rgba kCoral = Hex(0xFF7E6B), kPeach = Hex(0xFFB38A);
inline constexpr Rgba kYellow = Hex(0xFFD23F), kLemon = Hex(0xFFE88A), kGold = Hex(0xF5A623);
inline constexpr Rgba kMint = Hex(0x4FDDB0), kGreen = Hex(0x5BD67A), kGreenDeep = Hex(0x2FAE58);
inline constexpr Rgba kSky = Hex(0x5AB8FF), kSkyLight = Hex(0xA8DBFF), kBlueDeep = Hex(0x3A7BF0);
inline constexpr Rgba kLilac = Hex(0xB38CFF), kLilacLight = Hex(0xD9C6FF), kViolet = Hex(0x7B4FD8);
inline constexpr Rgba kRed = Hex(0xFF4D5E), kRedDeep = Hex(0xD82A45);
inline constexpr Rgba kCream = Hex(0xFFF6E8), kSand = Hex(0xF7D9A0), kWood = Hex(0xD9925B);
inline constexpr Rgba kGrey = Hex(0xC9C3D6), kGreyDeep = Hex(0x9C93B3), kSilver = Hex(0xE4E6F0);
inline constexpr Rgba kInk = paint::kInk;
inline constexpr Rgba kWhite = paint::kWhite;

}  // namespace art::palette
