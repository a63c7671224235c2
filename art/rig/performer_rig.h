// The performer and the jury members: one skeleton, two bodies ("performer", "jury_member"), and
// the layout of the 256x256 skin texture that colours them.
//
// The figure stands on the origin, 1.8 units tall with its hair, facing +Z; its left hand is on
// +X. Bones (parents first; the index is the skinning index):
//    0 Hips (root, 0.90 up)   1 Spine   2 Chest   3 Neck   4 Head
//    5 LeftShoulder   6 LeftUpperArm   7 LeftLowerArm   8 LeftHand
//    9 RightShoulder 10 RightUpperArm 11 RightLowerArm 12 RightHand
//   13 LeftUpperLeg  14 LeftLowerLeg  15 LeftFoot
//   16 RightUpperLeg 17 RightLowerLeg 18 RightFoot
// Bind rotations are identity and the arms hang down at the sides, so in a pose clip:
//   raise an arm sideways: LeftUpperArm +Z / RightUpperArm -Z (90 = straight out, 170 = overhead);
//   swing a limb forward: -X on the upper arm or upper leg; bend an elbow: -X on the lower arm;
//   bend a knee: +X on the lower leg; nod the head down: +X; turn it to its left: +Y.
//
// Skin texture layout (pixels of 256x256, y down; u round a limb or the body runs from the back
// seam through the front at the middle column to the back again):
//   skin      (  0,   0,  64,  64)  face, ears, nose, neck, forearms, hands (one tone)
//   hair      ( 64,   0,  64,  64)  hair and eyebrows
//   eyes      (128,   0,  32,  32)  pupils
//   eye_shine (160,   0,  32,  32)  the glints in the eyes
//   mouth     (128,  32,  32,  32)
//   cheeks    (160,  32,  32,  32)
//   accent    (192,   0,  64,  64)  collar and belt
//   top       (  0,  64, 128, 128)  shirt: rows 64..160 the body from the shoulders (top) to the
//                                   waist, rows 160..192 the sleeves from shoulder to hem
//   bottom    (128,  64, 128, 128)  trousers: rows 64..96 hips, 96..144 hip to knee,
//                                   144..192 knee to ankle
//   shoes     (  0, 192, 128,  64)  shoes: rows 192..240 the uppers, rows 243..256 the soles
//   accessory (128, 192, 128,  64)  the performer's hair bow, the jury member's tie
// Every region is sampled away from its edges, so a skin may fill each one flat, with a
// gradient, or with a pattern (the middle column of "top" is the shirt front).
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "art/rig/rig.h"
#include "art/textures/paint.h"
#include "platform/render/mesh.h"

namespace art {

enum PerformerBone : int {
  kHips,
  kSpine,
  kChest,
  kNeck,
  kHead,
  kLeftShoulder,
  kLeftUpperArm,
  kLeftLowerArm,
  kLeftHand,
  kRightShoulder,
  kRightUpperArm,
  kRightLowerArm,
  kRightHand,
  kLeftUpperLeg,
  kLeftLowerLeg,
  kLeftFoot,
  kRightUpperLeg,
  kRightLowerLeg,
  kRightFoot,
  kPerformerBoneCount
};

// The two rigs share their bones; they differ in the pose clips that fit them.
std::shared_ptr<const Rig> PerformerRig();
std::shared_ptr<const Rig> JuryRig();

enum class SkinRegion {
  kSkin,
  kHair,
  kEyes,
  kEyeShine,
  kMouth,
  kCheeks,
  kAccent,
  kTop,
  kBottom,
  kShoes,
  kAccessory
};

struct SkinRect {
  SkinRegion region;
  std::string_view name;
  int x, y, width, height;  // pixels of the 256x256 skin
};
inline constexpr int kSkinTextureSize = 256;
std::span<const SkinRect> SkinLayout();
const SkinRect& SkinRectOf(SkinRegion region);

// The bodies (built in bind pose, skinned to the rig above, white vertex colours: the skin
// texture gives every colour).
engine::gfx::MeshData BuildPerformerMesh();
engine::gfx::MeshData BuildJuryMesh();

// What a skin looks like: one colour per region and a pattern for the shirt.
struct SkinStyle {
  enum class Pattern { kPlain, kStripes, kDots, kStar, kBlazer };
  paint::Rgba skin, hair, top, top_second, bottom, shoes, accent, accessory;
  Pattern pattern = Pattern::kPlain;
  paint::Rgba eyes = paint::Hex(0x3A2450);
  paint::Rgba mouth = paint::Hex(0xC8405E);
  paint::Rgba cheeks = paint::Hex(0xFF9AB0);
  // When set, the shirt is painted from this instead of `top` and `pattern`: (u, v) run 0..1
  // over the shirt's region (u across the body, the front at 0.5; v from the shoulders down).
  std::function<paint::Rgba(float u, float v)> outfit;
};
// An outfit from any picture (a shop skin's pattern): the picture stretched over the shirt.
std::function<paint::Rgba(float u, float v)> OutfitFromPicture(
    std::shared_ptr<const engine::Image> picture);
std::shared_ptr<engine::Image> PaintSkin(const SkinStyle& style);

// Ready-made looks: the performer's default (texture "performer_skin") and one per jury seat
// ("jury_skin_1" .. "jury_skin_3").
SkinStyle PerformerSkinStyle();
SkinStyle JurySkinStyle(int seat);  // 0..2

// A crossing pose for the jury's right arm (Settings.clickArmPos / clickArmRot): the arm thrown
// up high. The position is the arm's bind offset, so only the turn changes.
inline constexpr engine::Vec3 kJuryCrossArmPosition{-0.14f, -0.005f, 0.0f};
inline constexpr engine::Vec3 kJuryCrossArmRotation{-20.0f, 0.0f, -150.0f};

}  // namespace art
