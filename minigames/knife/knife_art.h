// What Knife brings of its own, all made in code: the knife icon of the knife row (white, so the
// icon's colour tints it; thrown knives turn it black), the aim marker (a yellow crosshair ringed
// in ink, to stand out on the red and cream board), the swiping hand of the hint, the
// glow round the board, the sound of a
// knife meeting the figure (a wet thunk and a yelp) and the act's music, a tense drum-rolling
// march.
#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/image/image.h"

namespace engine {
class Assets;
}

namespace Knife {

inline constexpr std::string_view kIcon = "knife_icon";
inline constexpr std::string_view kAim = "knife_aim";
inline constexpr std::string_view kHand = "knife_hand";
inline constexpr std::string_view kGlow = "knife_glow";
inline constexpr std::string_view kStab = "knife_stab";
inline constexpr std::string_view kMusic = "knife_act";

std::shared_ptr<engine::Image> PaintIcon();
std::shared_ptr<engine::Image> PaintAim();
std::shared_ptr<engine::Image> PaintHand();
std::shared_ptr<engine::Image> PaintGlow();
std::shared_ptr<const engine::AudioClip> BuildStab();
std::shared_ptr<const engine::AudioClip> BuildMusic();

void RegisterKnifeArt(engine::Assets& assets);

}  // namespace Knife
