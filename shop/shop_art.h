// The shop's own pictures and poses, all made in code and only when first shown:
//   skin_N        the performer's skin N (1 .. art::kSkinCount), worn by every performer
//   skin_card_N   the performer dressed in skin N, for its shop entry
//   pose_card_N   the shape of pose N (1 .. kPoseCount), white, for its entry to tint
//   backdrop_N    photo background N (0 the studio curtain, 1 .. 7 one per tour stop)
//   edit_icon     the pencil after the user name in the pose studio
//   viewfinder    the camera frame's corners (nine-sliced)
// and the pose clips "pose7" .. "pose10" beside the rig's "pose1" .. "pose6".
#pragma once

#include <memory>
#include <string>

#include "platform/core/assets.h"
#include "platform/image/image.h"

namespace shop_art {

inline constexpr int kPoseCount = 10;
inline constexpr int kBackdropCount = 8;
inline constexpr int kBackdropWidth = 1080, kBackdropHeight = 720;

std::string SkinCardName(int code);
std::string PoseCardName(int code);
std::string BackdropName(int code);

// The pictures above, painted now (tests and tools); RGBA, rows top first.
std::shared_ptr<engine::Image> PaintBackdrop(int code);
std::shared_ptr<engine::Image> PaintSkinCard(int code);
std::shared_ptr<engine::Image> PaintPoseCard(int code);

// Adds the pose clips (once per process); before animators take their tracks from the clips.
void AddShopPoseClips();
// Adds every picture and skin above to `assets`, and the pose clips.
void RegisterShopArt(engine::Assets& assets);

}  // namespace shop_art
