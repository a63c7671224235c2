// The performer's and the jury member's bodies: rounded low-poly parts placed in the bind pose,
// skinned with soft blends across the joints so elbows, knees and the waist bend without cracks.
#include <algorithm>
#include <array>
#include <cmath>

#include "art/meshes/mesh_kit.h"
#include "art/rig/performer_rig.h"

namespace art {
namespace {

using namespace meshes;

// Joint positions of the bind pose (model space, left side; the right mirrors x).
constexpr Vec3 kHipsAt{0, 0.90f, 0}, kSpineAt{0, 1.00f, 0}, kChestAt{0, 1.14f, 0};
// These are absolute positions in the standing figure. MakeRig subtracts each joint's parent from
// it, and the body parts below are placed against the same points, so moving a joint shifts the
// skeleton and the limbs built from it but not the parts with literal coordinates.
constexpr Vec3 kNeckAt{0, 1.30f, 0}, kHeadAt{0, 1.39f, 0};
constexpr Vec3 kShoulderAt{0.06f, 1.26f, 0}, kUpperArmAt{0.2f, 1.255f, 0};
constexpr Vec3 kElbowAt{0.235f, 1.01f, -0.01f}, kWristAt{0.255f, 0.79f, 0.01f};
constexpr Vec3 kHipJointAt{0.085f, 0.86f, 0}, kKneeAt{0.09f, 0.48f, 0.01f},
    kAnkleAt{0.095f, 0.10f, 0};
constexpr Vec3 kHeadCentre{0, 1.585f, 0.005f};
constexpr Vec3 kHeadRadii{0.222f, 0.21f, 0.2f};

// Mirrors a position only. Parts that are also turned choose the sign of their yaw or roll from
// `right` themselves.
Vec3 Mirror(Vec3 v, bool right) {
  return right ? Vec3{-v.x, v.y, v.z} : v;
}

// The add calls must follow the order of PerformerBone: parents here and skin weights below name
// bones by that enum, while the rig numbers them by insertion.
std::shared_ptr<Rig> MakeRig(PoseSet set) {
  auto rig = std::make_shared<Rig>();
  auto add = [&](std::string_view name, int parent, Vec3 at) {
    // The parent has to be added before its child, since its bind position is read here. With no
    // bind rotations a plain subtraction gives the local offset: the left lower arm gets (0.235 -
    // 0.2, 1.01 - 1.255, -0.01) = (0.035, -0.245, -0.01).
    const Vec3 parent_at = parent >= 0 ? rig->bindPositions[static_cast<size_t>(parent)] : Vec3{};
    rig->bones.push_back({name, parent, at - parent_at});
    rig->bindPositions.push_back(at);
  };
  add("Hips", -1, kHipsAt);
  add("Spine", kHips, kSpineAt);
  add("Chest", kSpine, kChestAt);
  add("Neck", kChest, kNeckAt);
  add("Head", kNeck, kHeadAt);
  for (bool right : {false, true}) {
    const char* names[4] = {"LeftShoulder", "LeftUpperArm", "LeftLowerArm", "LeftHand"};
    const char* rnames[4] = {"RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand"};
    // Index of the first bone of this arm, 5 on the left and 9 on the right, so the rest of the
    // chain can hang from base, base + 1 and base + 2.
    const int base = static_cast<int>(rig->bones.size());
    add(right ? rnames[0] : names[0], kChest, Mirror(kShoulderAt, right));
    add(right ? rnames[1] : names[1], base, Mirror(kUpperArmAt, right));
    add(right ? rnames[2] : names[2], base + 1, Mirror(kElbowAt, right));
    add(right ? rnames[3] : names[3], base + 2, Mirror(kWristAt, right));
  }
  for (bool right : {false, true}) {
    const char* names[3] = {"LeftUpperLeg", "LeftLowerLeg", "LeftFoot"};
    const char* rnames[3] = {"RightUpperLeg", "RightLowerLeg", "RightFoot"};
    const int base = static_cast<int>(rig->bones.size());
    add(right ? rnames[0] : names[0], kHips, Mirror(kHipJointAt, right));
    add(right ? rnames[1] : names[1], base, Mirror(kKneeAt, right));
    add(right ? rnames[2] : names[2], base + 1, Mirror(kAnkleAt, right));
  }
  rig->poseSet = set;
  rig->Finish();
  return rig;
}

// ---- skinning ----

void Weights(MeshData& m, size_t from, const std::array<int, 3>& bones, auto&& weigh) {
  // Grows both arrays to match the positions, then writes from `from` onward only, so parts added
  // earlier keep their weights.
  m.bone_indices.resize(m.positions.size());
  m.bone_weights.resize(m.positions.size());
  for (size_t i = from; i < m.positions.size(); ++i) {
    // The three weights are stored as returned, with no normalising, so each weigh function has to
    // make them sum to one. The fourth slot stays at bone 0 with no weight.
    const std::array<float, 3> w = weigh(m.positions[i]);
    m.bone_indices[i] = {static_cast<uint8_t>(bones[0]), static_cast<uint8_t>(bones[1]),
                         static_cast<uint8_t>(bones[2]), 0};
    m.bone_weights[i] = {w[0], w[1], w[2], 0};
  }
}

// Eased step from 0 at e0 to 1 at e1, flat outside. The edges must differ, or the division fails.
// Halfway between them, as in Smooth(0.9, 1.02, 0.96), it gives 0.5.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Share of the way from a to b at which p projects onto the line: 0 at a, 1 at b. It is
// deliberately not clamped, because Limb's blends reach from -0.25 to 1.25. The floor on the
// divisor covers a segment of no length.
float Along(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 d = b - a;
  return (p - a).Dot(d) / std::max(d.Dot(d), 1e-9f);
}

// ---- texture coordinates ----

struct UvRect {
  float x, y, w, h;
};

// The inset of two pixels on each side keeps texture filtering from pulling in the neighbouring
// region. v0 and v1 then cut a band out of what is left: the top region from 0 to 0.75 covers rows
// 66 to 159, and 0.75 to 1 covers rows 159 to 190.
UvRect Region(SkinRegion r, float v0 = 0, float v1 = 1) {
  const SkinRect& s = SkinRectOf(r);
  const float inset = 2.0f;
  const float x = (s.x + inset) / kSkinTextureSize, w = (s.width - 2 * inset) / kSkinTextureSize;
  const float y = (s.y + inset) / kSkinTextureSize, h = (s.height - 2 * inset) / kSkinTextureSize;
  return {x, y + h * v0, w, h * (v1 - v0)};
}

// The part's own 0..1 uvs squeezed into a region (flip: the part's v runs the other way).
void MapUv(MeshData& m, UvRect r, bool flip = false) {
  // Clamping before scaling keeps a stray uv on the region's edge instead of letting it run into
  // the next one.
  for (Vec2& uv : m.uvs) {
    const float v = flip ? 1 - uv.y : uv.y;
    uv = {r.x + std::clamp(uv.x, 0.0f, 1.0f) * r.w, r.y + std::clamp(v, 0.0f, 1.0f) * r.h};
  }
}
// Puts every vertex on the middle of the region, so the part shows one colour and a pattern
// painted there does not appear on it. For the skin region that is pixel (32, 32), uv 0.125.
void Solid(MeshData& m, SkinRegion region) {
  const UvRect r = Region(region);
  for (Vec2& uv : m.uvs) uv = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

const Color kWhite = Color::White();

// Adds one skinned part to the body.
struct Body {
  MeshData mesh;
  void Add(MeshData part, const std::array<int, 3>& bones, auto&& weigh) {
    // Taken before the merge, this marks where the new part's vertices begin; taken after it, no
    // vertex would receive weights.
    const size_t from = mesh.positions.size();
    Paint(part, kWhite);
    Merge(mesh, part);
    Weights(mesh, from, bones, weigh);
  }
  // The whole weight goes to one bone, so the part keeps its shape and moves with that bone alone.
  // The repeated index merely fills the unused slots.
  void Rigid(MeshData part, int bone) {
    Add(std::move(part), {bone, bone, bone}, [](Vec3) { return std::array<float, 3>{1, 0, 0}; });
  }
};

// A limb segment from joint a (bone `from`) to joint b (bone `to`, whose child is `next`):
// half-and-half at both joints.
void Limb(Body& body, MeshData part, Vec3 a, Vec3 b, int from, int self, int next) {
  // Weights follow the joints a and b, not the ends of the mesh, so a part may start early or stop
  // short and still bend with its neighbours. Up to t = 0.25 the segment shares with `from`,
  // beyond 0.75 with `next`, and between them it belongs to `self`. Passing `self` as either
  // neighbour switches off the blend at that end.
  body.Add(std::move(part), {from, self, next}, [=](Vec3 p) {
    const float t = Along(p, a, b);
    const float w_from = from == self ? 0 : 1 - Smooth(-0.25f, 0.25f, t);
    const float w_next = next == self ? 0 : Smooth(0.75f, 1.25f, t);
    return std::array<float, 3>{w_from, std::max(0.0f, 1 - w_from - w_next), w_next};
  });
}

// Every part here is rigid on the head bone, so face and hair never stretch; the bending is left
// to the neck in Trunk. `jury` changes only the hair: a smaller cap and fringe, fewer locks, and a
// quiff with short sides in place of the ponytail, bow and side locks.
void Head(Body& body, bool jury) {
  const int H = kHead;
  MeshData head = Ellipsoid(kHeadRadii, 24, 14, kWhite);
  Transform(head, Mat4::Translation(kHeadCentre));
  Solid(head, SkinRegion::kSkin);
  body.Rigid(std::move(head), H);
  for (bool right : {false, true}) {
    MeshData ear = Ellipsoid({0.03f, 0.045f, 0.028f}, 10, 6, kWhite);
    Transform(ear, Mat4::Translation(Mirror({0.215f, 1.57f, 0.0f}, right)));
    Solid(ear, SkinRegion::kSkin);
    body.Rigid(std::move(ear), H);

    const Vec3 eye_at = Mirror({0.08f, 1.592f, 0.175f}, right);
    MeshData eye = Ellipsoid({0.036f, 0.052f, 0.022f}, 12, 8, kWhite);
    // The yaw turns each eye outwards to follow the curve of the head, so its sign has to swap
    // with the side.
    Transform(eye, Mat4::TRS(eye_at, Quat::Euler({0, right ? -18.0f : 18.0f, 0}), Vec3::One()));
    Solid(eye, SkinRegion::kEyes);
    body.Rigid(std::move(eye), H);
    MeshData shine = Sphere(0.0115f, 8, 5, kWhite);
    // The glint's shift is not a mirror image: it lands at x = 0.092 on the left and -0.086 on the
    // right. Its 0.018 forward plus a radius of 0.0115 exceeds the eye's depth of 0.022, so it
    // pokes out of the surface.
    Transform(shine, Mat4::Translation(eye_at + Vec3{right ? -0.006f : 0.012f, 0.018f, 0.018f}));
    Solid(shine, SkinRegion::kEyeShine);
    body.Rigid(std::move(shine), H);

    MeshData brow = Capsule(Mirror({0.05f, 1.668f, 0.184f}, right),
                            Mirror({0.11f, 1.662f, 0.168f}, right), 0.0095f, 0.008f, 8, kWhite);
    Solid(brow, SkinRegion::kHair);
    body.Rigid(std::move(brow), H);

    MeshData cheek = Ellipsoid({0.036f, 0.022f, 0.012f}, 10, 6, kWhite);
    Transform(cheek, Mat4::TRS(Mirror({0.128f, 1.528f, 0.152f}, right),
                               Quat::Euler({0, right ? -38.0f : 38.0f, 0}), Vec3::One()));
    Solid(cheek, SkinRegion::kCheeks);
    body.Rigid(std::move(cheek), H);
  }
  MeshData nose = Sphere(0.022f, 10, 6, kWhite);
  Transform(nose, Mat4::Translation({0, 1.55f, 0.197f}));
  Solid(nose, SkinRegion::kSkin);
  body.Rigid(std::move(nose), H);
  // A small smile: a flattened crescent under the nose.
  MeshData mouth = Torus(0.03f, 0.009f, 12, 6, kWhite);
  // The scale acts before the 90 degree turn that stands the ring up, so 0.55 on z flattens its
  // height, not its depth.
  Transform(mouth, Mat4::TRS({0, 1.505f, 0.176f}, Quat::Euler({90, 0, 0}), {1.0f, 1.0f, 0.55f}));
  // Keep the lower half of the ring only: fold the top half's vertices down onto the bottom.
  for (Vec3& p : mouth.positions) p.y = std::min(p.y, 1.505f - 0.012f * std::fabs(p.x) / 0.04f);
  Solid(mouth, SkinRegion::kMouth);
  body.Rigid(std::move(mouth), H);

  // Hair: a cap tipped back so it frames the face, a swept fringe over the forehead, and a
  // ponytail with a bow or a short quiff.
  const Quat back = Quat::AngleAxis(-28, {1, 0, 0});
  MeshData cap = SphereCap(1.0f, jury ? 100.0f : 112.0f, 24, 10, kWhite);
  // A unit cap scaled by the head's own radii keeps the head's oval. The extra 7% lifts it clear
  // of the skin, and the fringe uses 10% so it lies over the cap instead of flickering through it.
  Transform(cap, Mat4::TRS(kHeadCentre + Vec3{0, 0.012f, -0.012f}, back, kHeadRadii * 1.07f));
  Solid(cap, SkinRegion::kHair);
  body.Rigid(std::move(cap), H);
  MeshData fringe = SphereCap(1.0f, jury ? 30.0f : 36.0f, 20, 6, kWhite);
  Transform(fringe,
            Mat4::TRS(kHeadCentre + Vec3{0, 0.004f, 0.0f},
                      Quat::Euler({0, jury ? -10.0f : 14.0f, 0}) * Quat::AngleAxis(30, {1, 0, 0}),
                      kHeadRadii * 1.1f));
  Solid(fringe, SkinRegion::kHair);
  body.Rigid(std::move(fringe), H);
  // Locks along the fringe's edge and down in front of the ears, so the hairline is soft.
  const int locks = jury ? 3 : 5;
  // Spreads the locks evenly over an arc across the forehead: t is -1, -0.5, 0, 0.5, 1 for five
  // locks and -1, 0, 1 for three. The outer ones sit lower through the t * t term.
  for (int i = 0; i < locks; ++i) {
    const float t = locks == 1 ? 0 : static_cast<float>(i) / (locks - 1) * 2 - 1;  // -1 .. 1
    const float a = t * (jury ? 0.55f : 0.75f);
    // For the performer's last lock, a = 0.75 radians, which puts it near (0.136, 1.67, 0.137).
    const Vec3 at =
        kHeadCentre + Vec3{std::sin(a) * 0.2f, 0.115f - 0.03f * t * t + (jury ? 0.02f : 0.0f),
                           std::cos(a) * 0.18f};
    MeshData lock = Ellipsoid({0.055f, 0.042f, 0.04f}, 10, 6, kWhite);
    // The angle a is in radians for sin and cos, while Quat::Euler takes degrees. Yaw faces each
    // lock outwards and roll fans them apart.
    Transform(lock, Mat4::TRS(at, Quat::Euler({-25, a * engine::kRadToDeg, -t * 25}), Vec3::One()));
    Solid(lock, SkinRegion::kHair);
    body.Rigid(std::move(lock), H);
  }
  if (!jury) {
    for (bool right : {false, true}) {
      MeshData side = Capsule(Mirror({0.175f, 1.69f, 0.09f}, right),
                              Mirror({0.2f, 1.5f, 0.07f}, right), 0.048f, 0.022f, 10, kWhite);
      Solid(side, SkinRegion::kHair);
      body.Rigid(std::move(side), H);
    }
  }
  if (!jury) {
    MeshData bun = Sphere(0.09f, 14, 8, kWhite);
    Transform(bun, Mat4::Translation({0, 1.68f, -0.21f}));
    Solid(bun, SkinRegion::kHair);
    body.Rigid(std::move(bun), H);
    // The tail is on the head bone like the rest, so it follows a nod or turn stiffly and has no
    // swing of its own.
    MeshData tail = Capsule({0, 1.64f, -0.26f}, {0, 1.42f, -0.28f}, 0.07f, 0.035f, 12, kWhite);
    Solid(tail, SkinRegion::kHair);
    body.Rigid(std::move(tail), H);
    for (bool right : {false, true}) {
      MeshData bow = Ellipsoid({0.06f, 0.038f, 0.028f}, 10, 6, kWhite);
      Transform(bow, Mat4::TRS(Mirror({0.06f, 1.745f, -0.235f}, right),
                               Quat::Euler({0, 0, right ? -25.0f : 25.0f}), Vec3::One()));
      Solid(bow, SkinRegion::kAccessory);
      body.Rigid(std::move(bow), H);
    }
    MeshData knot = Sphere(0.025f, 8, 5, kWhite);
    Transform(knot, Mat4::Translation({0, 1.745f, -0.245f}));
    Solid(knot, SkinRegion::kAccessory);
    body.Rigid(std::move(knot), H);
  } else {
    // A swept quiff on top and neat short sides.
    MeshData quiff = Ellipsoid({0.13f, 0.075f, 0.12f}, 14, 8, kWhite);
    Transform(quiff, Mat4::TRS({0.025f, 1.79f, 0.06f}, Quat::Euler({-10, 0, -12}), Vec3::One()));
    Solid(quiff, SkinRegion::kHair);
    body.Rigid(std::move(quiff), H);
    for (bool right : {false, true}) {
      MeshData side = Ellipsoid({0.04f, 0.09f, 0.13f}, 12, 7, kWhite);
      Transform(side, Mat4::Translation(Mirror({0.198f, 1.63f, -0.04f}, right)));
      Solid(side, SkinRegion::kHair);
      body.Rigid(std::move(side), H);
    }
  }
}

void Trunk(Body& body, bool jury) {
  // Neck.
  MeshData neck = Capsule({0, 1.26f, 0}, {0, 1.43f, -0.01f}, 0.052f, 0.05f, 12, kWhite);
  Solid(neck, SkinRegion::kSkin);
  body.Add(std::move(neck), {kChest, kNeck, kHead}, [](Vec3 p) {
    // Chest below 1.27, neck alone from 1.33 to 1.36, head above 1.43. The two ramps do not
    // overlap, so the weights sum to one; at y = 1.30 chest and neck have half each.
    const float wh = Smooth(1.36f, 1.43f, p.y), wc = 1 - Smooth(1.27f, 1.33f, p.y);
    return std::array<float, 3>{wc, std::max(0.0f, 1 - wc - wh), wh};
  });

  // Shirt body: an oval lathe, shoulders to waist; the trousers' hips below it.
  const Vec2 shirt[] = {{0.168f, 0.93f}, {0.172f, 0.99f}, {0.178f, 1.07f}, {0.19f, 1.16f},
                        {0.192f, 1.22f}, {0.17f, 1.285f}, {0.12f, 1.325f}, {0.06f, 1.34f}};
  MeshData top = Lathe(shirt, 20, kWhite, false);
  // Squashes the round lathe into an oval, shallower front to back. The weights read only the
  // height, so they are unaffected.
  Transform(top, Mat4::Scaling({1, 1, 0.72f}));
  MapUv(top, Region(SkinRegion::kTop, 0, 0.75f));
  // The spine fades out over the same band in which the chest fades in, which keeps the sum at
  // one. At y = 0.96 hips and spine share equally, from 1.02 to 1.06 it is all spine, and at 1.12
  // spine and chest share equally.
  auto trunk_weights = [](Vec3 p) {
    // Hips below the waist, the chest above the ribs, the spine between.
    const float w_spine = Smooth(0.9f, 1.02f, p.y) * (1 - Smooth(1.06f, 1.18f, p.y));
    const float w_chest = Smooth(1.06f, 1.18f, p.y);
    return std::array<float, 3>{std::max(0.0f, 1 - w_spine - w_chest), w_spine, w_chest};
  };
  body.Add(std::move(top), {kHips, kSpine, kChest}, trunk_weights);

  const Vec2 hips[] = {
      {0.06f, 0.835f}, {0.13f, 0.845f}, {0.165f, 0.87f}, {0.176f, 0.91f}, {0.17f, 0.96f}};
  MeshData pants = Lathe(hips, 20, kWhite, false);
  // The trousers reach up to 0.96 and the shirt down to 0.93, so they overlap; the belt at 0.945
  // covers the seam.
  Transform(pants, Mat4::Scaling({1, 1, 0.74f}));
  MapUv(pants, Region(SkinRegion::kBottom, 0, 0.25f));
  body.Add(std::move(pants), {kHips, kLeftUpperLeg, kRightUpperLeg}, [](Vec3 p) {
    // The seat follows the legs a little so a kick does not tear the crotch.
    const float w = (1 - Smooth(0.78f, 0.9f, p.y)) * 0.55f * Smooth(0.0f, 0.06f, std::fabs(p.x));
    // Positive x is the left leg. The pull fades to zero at the middle line, so the switch between
    // legs does not tear the mesh there. On the lowest ring, y = 0.835, a leg gets at most about
    // 0.31, and from 0.9 up the hips take it all.
    return std::array<float, 3>{1 - w, p.x > 0 ? w : 0.0f, p.x > 0 ? 0.0f : w};
  });

  MeshData belt = Torus(0.168f, 0.016f, 20, 6, kWhite);
  Transform(belt, Mat4::TRS({0, 0.945f, 0}, {}, {1, 1, 0.74f}));
  Solid(belt, SkinRegion::kAccent);
  body.Rigid(std::move(belt), kHips);

  MeshData collar = Torus(0.072f, 0.022f, 16, 6, kWhite);
  Transform(collar, Mat4::TRS({0, 1.315f, -0.005f}, Quat::Euler({-8, 0, 0}), {1, 1, 0.9f}));
  Solid(collar, SkinRegion::kAccent);
  body.Rigid(std::move(collar), kChest);

  if (jury) {
    // A tie down the shirt front.
    const Vec2 tie_outline[] = {
        {0, -0.23f}, {0.04f, -0.19f}, {0.028f, -0.02f}, {-0.028f, -0.02f}, {-0.04f, -0.19f}};
    MeshData tie = Extrude(tie_outline, 0.02f, kWhite);
    // The tilt swings the tip forward by about 0.23 * sin(12°) = 0.048, which carries the tie over
    // the bulge of the chest.
    Transform(tie, Mat4::TRS({0, 1.31f, 0.128f}, Quat::Euler({-12, 0, 0}), Vec3::One()));
    Solid(tie, SkinRegion::kAccessory);
    body.Rigid(std::move(tie), kChest);
    MeshData knot = Sphere(0.026f, 10, 6, kWhite);
    Transform(knot, Mat4::TRS({0, 1.295f, 0.125f}, {}, {1, 0.8f, 0.7f}));
    Solid(knot, SkinRegion::kAccessory);
    body.Rigid(std::move(knot), kChest);
  }
}

void Arm(Body& body, bool right) {
  const int sh = right ? kRightShoulder : kLeftShoulder;
  const int up = right ? kRightUpperArm : kLeftUpperArm;
  const int lo = right ? kRightLowerArm : kLeftLowerArm;
  const int hand = right ? kRightHand : kLeftHand;
  // s is the upper arm's joint, where the arm pivots, not the shoulder bone's joint further in.
  const Vec3 s = Mirror(kUpperArmAt, right), e = Mirror(kElbowAt, right),
             w = Mirror(kWristAt, right);

  MeshData ball = Sphere(0.072f, 14, 8, kWhite);
  Transform(ball, Mat4::Translation(s + Vec3{right ? 0.01f : -0.01f, -0.005f, 0}));
  MapUv(ball, Region(SkinRegion::kTop, 0.75f, 0.8f));
  // Fixed weights move the ball as a mix of chest, shoulder and upper arm, so it keeps filling the
  // gap between shirt and sleeve when the arm lifts. Its texture band is the start of the
  // sleeve's.
  body.Add(std::move(ball), {kChest, sh, up}, [](Vec3) {
    return std::array<float, 3>{0.2f, 0.2f, 0.6f};
  });

  // Short sleeve over the upper arm.
  const Vec3 hem = s + (e - s) * 0.55f;
  MeshData sleeve = Capsule(s, hem, 0.07f, 0.064f, 14, kWhite);
  MapUv(sleeve, Region(SkinRegion::kTop, 0.75f, 1.0f), true);
  // Measured against the elbow although the sleeve stops at 55%, so it turns with the arm under
  // it. The top shares with the shoulder, and the last argument repeats the upper arm because the
  // hem never reaches the elbow blend.
  Limb(body, std::move(sleeve), s, e, sh, up, up);

  MeshData upper = Capsule(s, e, 0.052f, 0.047f, 12, kWhite);
  Solid(upper, SkinRegion::kSkin);
  // No blend at the top, where sleeve and ball hide the end. At the elbow this part and the
  // forearm both weigh half upper and half lower arm, so they stay joined when it bends.
  Limb(body, std::move(upper), s, e, up, up, lo);
  MeshData lower = Capsule(e, w, 0.044f, 0.04f, 12, kWhite);
  Solid(lower, SkinRegion::kSkin);
  Limb(body, std::move(lower), e, w, up, lo, hand);

  // A mitten hand with a thumb towards the front.
  MeshData palm = Ellipsoid({0.048f, 0.064f, 0.042f}, 12, 8, kWhite);
  Transform(palm, Mat4::Translation(w + Vec3{right ? -0.006f : 0.006f, -0.05f, 0.004f}));
  Solid(palm, SkinRegion::kSkin);
  body.Rigid(std::move(palm), hand);
  // w is already mirrored but these offsets are not, hence the sign by side: the thumb points
  // inwards and forwards on both hands.
  MeshData thumb =
      Capsule(w + Vec3{right ? 0.012f : -0.012f, -0.03f, 0.02f},
              w + Vec3{right ? 0.018f : -0.018f, -0.065f, 0.035f}, 0.017f, 0.015f, 8, kWhite);
  Solid(thumb, SkinRegion::kSkin);
  body.Rigid(std::move(thumb), hand);
}

void Leg(Body& body, bool right) {
  const int up = right ? kRightUpperLeg : kLeftUpperLeg;
  const int lo = right ? kRightLowerLeg : kLeftLowerLeg;
  const int foot = right ? kRightFoot : kLeftFoot;
  const Vec3 h = Mirror(kHipJointAt, right), k = Mirror(kKneeAt, right),
             a = Mirror(kAnkleAt, right);

  // Starts 0.03 above the hip joint so its end stays buried in the trousers' hips. Limb still gets
  // the true joint, which places the half-and-half blend there.
  MeshData thigh = Capsule(h + Vec3{0, 0.03f, 0}, k, 0.095f, 0.075f, 14, kWhite);
  MapUv(thigh, Region(SkinRegion::kBottom, 0.25f, 0.625f), true);
  Limb(body, std::move(thigh), h, k, kHips, up, lo);
  MeshData shin = Capsule(k, a + Vec3{0, 0.02f, 0}, 0.073f, 0.066f, 14, kWhite);
  MapUv(shin, Region(SkinRegion::kBottom, 0.625f, 1.0f), true);
  Limb(body, std::move(shin), k, a, up, lo, foot);

  // A chunky sneaker: a rounded upper with a toe bump, on a sole a shade apart.
  MeshData shoe = RoundedBox({0.14f, 0.11f, 0.25f}, 0.052f, 3, kWhite);
  Transform(shoe, Mat4::Translation(a + Vec3{0, -0.035f, 0.05f}));
  MapUv(shoe, Region(SkinRegion::kShoes, 0, 0.75f));
  body.Rigid(std::move(shoe), foot);
  MeshData sole = RoundedBox({0.144f, 0.034f, 0.256f}, 0.016f, 2, kWhite);
  Transform(sole, Mat4::Translation(a + Vec3{0, -0.082f, 0.05f}));
  Solid(sole, SkinRegion::kShoes);
  // Solid has already centred u; this moves only v, to the middle of the last fifth of the region
  // at row 248, below the band the uppers use. It must therefore come after Solid.
  for (Vec2& uv : sole.uvs)
    uv.y =
        Region(SkinRegion::kShoes, 0.8f, 1.0f).y + 0.5f * Region(SkinRegion::kShoes, 0.8f, 1.0f).h;
  body.Rigid(std::move(sole), foot);
}

MeshData BuildFigure(bool jury) {
  Body body;
  Head(body, jury);
  Trunk(body, jury);
  for (bool right : {false, true}) {
    Arm(body, right);
    Leg(body, right);
  }
  // The explicit move matters: returning a member of a local object would otherwise copy the whole
  // mesh.
  return std::move(body.mesh);
}

// The rectangles tile the 256x256 texture without overlap, one per region. Lookup goes by region,
// so order matters only for the first entry, which SkinRectOf falls back to.
constexpr SkinRect kLayout[] = {
    {SkinRegion::kSkin, "skin", 0, 0, 64, 64},
    {SkinRegion::kHair, "hair", 64, 0, 64, 64},
    {SkinRegion::kEyes, "eyes", 128, 0, 32, 32},
    {SkinRegion::kEyeShine, "eye_shine", 160, 0, 32, 32},
    {SkinRegion::kMouth, "mouth", 128, 32, 32, 32},
    {SkinRegion::kCheeks, "cheeks", 160, 32, 32, 32},
    {SkinRegion::kAccent, "accent", 192, 0, 64, 64},
    {SkinRegion::kTop, "top", 0, 64, 128, 128},
    {SkinRegion::kBottom, "bottom", 128, 64, 128, 128},
    {SkinRegion::kShoes, "shoes", 0, 192, 128, 64},
    {SkinRegion::kAccessory, "accessory", 128, 192, 128, 64},
};

}  // namespace

// Built on the first call and shared by every later one. The jury has a separate instance because
// the pose set is stored in the rig.
std::shared_ptr<const Rig> PerformerRig() {
  static const std::shared_ptr<const Rig> rig = MakeRig(PoseSet::kPerformer);
  return rig;
}

std::shared_ptr<const Rig> JuryRig() {
  static const std::shared_ptr<const Rig> rig = MakeRig(PoseSet::kJury);
  return rig;
}

std::span<const SkinRect> SkinLayout() {
  return kLayout;
}

// The reference points into the static table, so it stays valid for the whole run.
const SkinRect& SkinRectOf(SkinRegion region) {
  for (const SkinRect& r : kLayout) {
    if (r.region == region) return r;
  }
  return kLayout[0];
}

// Unlike the rigs, the mesh is built anew on each call, so a caller should keep the result.
MeshData BuildPerformerMesh() {
  return BuildFigure(false);
}
MeshData BuildJuryMesh() {
  return BuildFigure(true);
}

}  // namespace art
