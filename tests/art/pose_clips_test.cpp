// Pose clips: every clip the animators play has a pose, samples to finite bone matrices over its
// whole length, loops without a jump, keeps the figure above the floor, and reaches where it aims.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/meshes/meshes.h"
#include "art/rig/clips.h"
#include "art/rig/performer_rig.h"
#include "art/rig/pose_builder.h"

namespace {

using engine::Mat4;
using engine::Vec3;

// Written out by hand, so a clip that disappears from the library fails the performer test by
// name. Some entries are other spellings of one clip: "idle" has to resolve to the same object as
// "Idle1".
const char* const kPerformerClips[] = {
    "walk",    "Idle1",   "Idle2",   "Idle3", "perfectClap1", "perfectClap2", "perfectClap3",
    "win1",    "win2",    "win3",    "lose",  "guitar",       "piano",        "sing",
    "boxing1", "boxing2", "boxing3", "throw", "dance1",       "dance2",       "dance3",
    "dance4",  "dance5",  "dance6",  "fall",  "hit",          "pose1",        "pose2",
    "pose3",   "pose4",   "pose5",   "pose6", "balance",      "clap",         "bounceBall",
    "Idle",    "idle",    "Move",    "win"};
// The length of this table counts too: NamesListedPerFamilyAndUnknownOnesMissing compares it with
// the number of jury clip names, so a clip added to the jury needs a row here.
const char* const kJuryClips[] = {"sit",          "Idle1",        "Idle2", "Idle3", "perfectClap1",
                                  "perfectClap2", "perfectClap3", "clap1", "clap2", "clap3"};

bool Finite(const Mat4& m) {
  for (float v : m.m) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// The lowest point of the body posed by `palette` (skinned on the CPU like the shader does).
float LowestPoint(const engine::gfx::MeshData& mesh, const std::vector<Mat4>& palette) {
  // The start value is above any real vertex. A mesh without vertices would return it unchanged
  // and fail the "floats off the floor" check for clips that are held to that limit.
  float lowest = 1e9f;
  for (size_t v = 0; v < mesh.positions.size(); ++v) {
    Vec3 p{};
    for (int k = 0; k < 4; ++k) {
      // Each vertex has four bone slots. Slots of zero weight are skipped, so their bone index is
      // never used to read the palette. The rest add their share of the moved point, which relies
      // on the weights of a vertex summing to one.
      const float w = mesh.bone_weights[v][k];
      if (w > 0) p += palette[mesh.bone_indices[v][k]].TransformPoint(mesh.positions[v]) * w;
    }
    lowest = std::min(lowest, p.y);
  }
  return lowest;
}

struct Family {
  art::PoseSet set;
  std::shared_ptr<const art::Rig> rig;
};

// Returns nothing because the ASSERT macros need a void function. A failed ASSERT leaves only this
// function, so the calling test carries on with its next clip.
void CheckClip(const engine::AnimationClip& clip, const art::Rig& rig) {
  EXPECT_GT(clip.length, 0);
  EXPECT_FALSE(clip.bones.empty());
  for (const engine::BoneTrack& t : clip.bones)
    EXPECT_GE(rig.Find(t.bone), 0) << t.bone << " is not a bone";
  std::vector<Mat4> palette;
  // Takes 41 samples, both ends included: a 1.0 s clip is posed at 0, 0.025, 0.05 and so on up to
  // exactly 1.0. The palette is reused between steps, so its size is checked again at each one.
  for (int i = 0; i <= 40; ++i) {
    art::PosePalette(rig, &clip, clip.length * i / 40.0f, palette);
    ASSERT_EQ(palette.size(), rig.bones.size());
    for (const Mat4& m : palette) ASSERT_TRUE(Finite(m)) << "at step " << i;
  }
  if (clip.loop) {
    // The last frame of a loop is its first, so it cycles without a jump.
    std::vector<Mat4> first, last;
    // Both ends are compared as finished bone matrices, not as keys, so a mismatch in a parent
    // bone also shows up in the bones it carries.
    art::PosePalette(rig, &clip, 0, first);
    art::PosePalette(rig, &clip, clip.length, last);
    for (size_t b = 0; b < first.size(); ++b) {
      for (int k = 0; k < 16; ++k)
        ASSERT_NEAR(first[b].m[k], last[b].m[k], 1e-3f) << rig.bones[b].name;
    }
  }
}

TEST(PoseClips, EveryPerformerClipSamplesFinitePoses) {
  for (const char* name : kPerformerClips) {
    SCOPED_TRACE(name);
    const engine::AnimationClip* clip = art::FindPoseClip(name);
    // Has to be an ASSERT: the clip is dereferenced on the next line.
    ASSERT_NE(clip, nullptr);
    CheckClip(*clip, *art::PerformerRig());
  }
}

TEST(PoseClips, EveryJuryClipSamplesFinitePoses) {
  for (const char* name : kJuryClips) {
    SCOPED_TRACE(name);
    const engine::AnimationClip* clip = art::FindPoseClip(name, art::PoseSet::kJury);
    ASSERT_NE(clip, nullptr);
    CheckClip(*clip, *art::JuryRig());
  }
}

TEST(PoseClips, NamesListedPerFamilyAndUnknownOnesMissing) {
  // An unknown or empty name gives null and not some default clip, so callers can tell that there
  // is no pose.
  EXPECT_EQ(art::FindPoseClip("moonwalk"), nullptr);
  EXPECT_EQ(art::FindPoseClip(""), nullptr);
  // The animators' own spellings of the same clips.
  EXPECT_EQ(art::FindPoseClip("perfect_clap2", art::PoseSet::kJury),
            art::FindPoseClip("perfectClap2", art::PoseSet::kJury));
  EXPECT_EQ(art::FindPoseClip("idle3", art::PoseSet::kJury),
            art::FindPoseClip("Idle3", art::PoseSet::kJury));
  // These comparisons are between pointers: a different spelling must lead to the one stored clip,
  // not to an equal copy of it.
  EXPECT_EQ(art::FindPoseClip("BOXING1"), art::FindPoseClip("boxing1"));
  EXPECT_NE(art::FindPoseClip("win"), art::FindPoseClip("win2"));
  EXPECT_EQ(art::FindPoseClip("sit"), nullptr) << "sitting is the jury's";
  EXPECT_EQ(art::FindPoseClip("walk", art::PoseSet::kJury), nullptr);
  EXPECT_EQ(art::FindPoseClip("idle"), art::FindPoseClip("Idle1"));
  EXPECT_EQ(art::PoseClipNames(art::PoseSet::kJury).size(), std::size(kJuryClips));
  // Each listed name must find a clip that carries exactly that name, so two listed names cannot
  // collapse into one entry when spelling is ignored.
  for (std::string_view n : art::PoseClipNames(art::PoseSet::kPerformer)) {
    EXPECT_EQ(art::FindPoseClip(n)->name, n);
  }
}

TEST(PoseClips, TheJurySitsWhereThePerformerStands) {
  std::vector<Mat4> stand, sit;
  art::PosePalette(*art::PerformerRig(), art::FindPoseClip("Idle1"), 0, stand);
  art::PosePalette(*art::JuryRig(), art::FindPoseClip("Idle1", art::PoseSet::kJury), 0, sit);
  // Palette matrices move points given in the bind pose, so the hips' bind position goes through
  // the hips' matrix to get where they end up. The same point is used for both families, and the
  // seated one must land more than 0.3 lower.
  const Vec3 hips = art::PerformerRig()->bindPositions[art::kHips];
  EXPECT_LT(sit[art::kHips].TransformPoint(hips).y,
            stand[art::kHips].TransformPoint(hips).y - 0.3f);
}

TEST(PoseClips, BodiesStayAboveTheFloor) {
  // Both meshes are built once, outside the loops, and only the palette changes from step to step.
  const engine::gfx::MeshData performer = art::BuildPerformerMesh();
  const engine::gfx::MeshData jury = art::BuildJuryMesh();
  std::vector<Mat4> palette;
  for (art::PoseSet set : {art::PoseSet::kPerformer, art::PoseSet::kJury}) {
    const bool is_jury = set == art::PoseSet::kJury;
    for (std::string_view name : art::PoseClipNames(set)) {
      const engine::AnimationClip* clip = art::FindPoseClip(name, set);
      for (int i = 0; i <= 8; ++i) {
        art::PosePalette(is_jury ? *art::JuryRig() : *art::PerformerRig(), clip,
                         clip->length * i / 8.0f, palette);
        const float low = LowestPoint(is_jury ? jury : performer, palette);
        EXPECT_GT(low, -0.04f) << name << " sinks into the floor at step " << i;
        // These three clips may leave the floor, so they skip the upper limit only. The lower
        // limit above still holds for them.
        if (name != "fall" && name != "win3" && name != "pose5") {
          EXPECT_LT(low, 0.08f) << name << " floats off the floor at step " << i;
        }
      }
    }
  }
}

TEST(PoseClips, BindPoseGivesIdentityPalette) {
  std::vector<Mat4> palette;
  // A null clip means the bind pose. Identity matrices are expected because the palette holds
  // movement relative to that pose, which is what lets LowestPoint feed it unposed mesh positions.
  art::PosePalette(*art::PerformerRig(), nullptr, 0, palette);
  for (const Mat4& m : palette) {
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(m.m[k], Mat4::Identity().m[k], 1e-5f);
  }
}

TEST(PoseClips, UnknownBonesInAPoseAreIgnored) {
  const art::Rig& rig = *art::PerformerRig();
  // The bind pose has the default rotation in every bone, so any rotation that differs afterwards
  // was written by the stray track. Exact comparison works because nothing should have been
  // computed.
  std::vector<art::LocalPose> locals = rig.BindPose();
  engine::BonePose stray;
  stray.bone = "Tail";
  stray.hasRotation = true;
  stray.rotation = engine::Quat::Euler({0, 90, 0});
  art::ApplyPose(rig, std::span(&stray, 1), locals);
  for (const art::LocalPose& l : locals) EXPECT_EQ(l.rotation, engine::Quat{});
}

// A mini-game's own clip is found like the shared ones, in its family only, and a second clip of
// the same name replaces the first.
TEST(PoseClips, AddedClipsAreFoundInTheirFamilyAndReplaceByName) {
  using namespace art::poses;
  // Builds a pose function that ignores the time it is given and holds one arm angle. The inner
  // lambda copies the angle, since the outer parameter is gone by the time the function is called.
  const auto raise = [](float arm) {
    return [arm](float) {
      Pose p;
      p.Turn(art::kLeftUpperArm, {0, 0, arm});
      return p;
    };
  };
  // The clip goes into the shared set and is not taken out again here, so its name must not be one
  // that other tests rely on.
  art::AddPoseClip(art::PoseSet::kPerformer, MakeClip("probeWave", 1.0f, true, 4, raise(40)));
  const engine::AnimationClip* clip = art::FindPoseClip("probe_wave");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->length, 1.0f);
  EXPECT_EQ(art::FindPoseClip("probeWave", art::PoseSet::kJury), nullptr);
  art::AddPoseClip(art::PoseSet::kPerformer, MakeClip("probeWave", 2.0f, false, 4, raise(80)));
  // Looked up afresh instead of read through the earlier pointer, which was obtained before the
  // replacement.
  EXPECT_EQ(art::FindPoseClip("probeWave")->length, 2.0f);
  EXPECT_NE(art::FindPoseClip("walk"), nullptr);  // the shared clips stay
}

TEST(PoseTime, MapsTheControllerClipOntoThePose) {
  const engine::AnimationClip* loop = art::FindPoseClip("walk");     // 1.0 s, looping
  const engine::AnimationClip* once = art::FindPoseClip("boxing1");  // 0.7 s, once
  // The time and length are in the controller clip's seconds, the expected value in the pose's own
  // seconds.
  struct Case {
    const engine::AnimationClip* pose;
    float time, length, expected;
  };
  // The time becomes a fraction of the controller length and is then scaled to the pose. For the
  // wrapping row, 1.5 s into a 1.2 s loop is 0.3 s, a quarter of the way, so 0.25 s of the 1.0 s
  // pose.
  const Case cases[] = {
      {loop, 0.6f, 1.2f, 0.5f},           // half of the controller clip: half the pose
      {loop, 1.5f, 1.2f, 0.25f},          // a loop wraps
      {once, 2.0f, 1.0f, 0.7f},           // a single play holds its end
      {once, -1.0f, 1.0f, 0.0f},          // and never runs before its start
      {once, 0.35f, 0.0f, 0.35f},         // no controller length: the pose's own time
      {loop, std::nanf(""), 1.0f, 0.0f},  // nonsense time: the start
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(art::PoseTime(*c.pose, c.time, c.length), c.expected, 1e-5f)
        << c.pose->name << " " << c.time;
  }
}

TEST(FillPoseTracks, EmptyClipsTakeTheirPoseStretchedToLength) {
  engine::AnimatorController controller;
  controller.name = "jury";
  engine::AnimationClip clap;
  clap.name = "perfect_clap1";  // the controller's spelling of "perfectClap1"
  clap.length = 3.2f;           // twice the pose's 1.6 s
  engine::AnimationClip keyed;
  // The jury does have a pose called "clap1", so this clip is left alone only because it already
  // has a track.
  keyed.name = "clap1";
  keyed.bones.push_back({"Head", {}, {{0, engine::Quat{}}}, {}});
  engine::AnimationClip unknown;
  unknown.name = "moonwalk";
  // The controller holds copies, so the results must be read from its list and not from the local
  // clips.
  controller.clips = {clap, keyed, unknown};

  EXPECT_EQ(art::FillPoseTracks(controller, art::PoseSet::kJury), 1);
  const engine::AnimationClip* pose = art::FindPoseClip("perfectClap1", art::PoseSet::kJury);
  ASSERT_EQ(controller.clips[0].bones.size(), pose->bones.size());
  const auto& rot = controller.clips[0].bones[0].rotations;
  ASSERT_FALSE(rot.empty());
  // Key times are stretched by 3.2 / 1.6 = 2, which moves the last key from the pose's end to the
  // clip's end.
  EXPECT_NEAR(rot.back().time, 3.2f, 1e-4f);
  EXPECT_EQ(controller.clips[1].bones.size(), 1u) << "hand-made keys stay";
  EXPECT_TRUE(controller.clips[2].bones.empty());
  // Sampling the filled clip half way gives the pose's half way.
  const auto a = engine::Sample(controller.clips[0], 1.6f);
  const auto b = engine::Sample(*pose, 0.8f);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: it is 1 for equal unit rotations whatever their sign.
    EXPECT_NEAR(std::fabs(a[i].rotation.x * b[i].rotation.x + a[i].rotation.y * b[i].rotation.y +
                          a[i].rotation.z * b[i].rotation.z + a[i].rotation.w * b[i].rotation.w),
                1.0f, 1e-4f)
        << a[i].bone;
  }
}

TEST(PoseTime, LeanFollowsTheBlend) {
  const engine::AnimationClip* lean = art::FindPoseClip("balance_lean");
  ASSERT_NE(lean, nullptr);
  // The blend runs from -1 to 1 over the whole clip, with 0 in the middle. Values outside are
  // clamped, so 7 gives the end, and a NaN counts as upright.
  EXPECT_FLOAT_EQ(art::LeanTime(*lean, -1), 0);
  EXPECT_FLOAT_EQ(art::LeanTime(*lean, 0), lean->length * 0.5f);
  EXPECT_FLOAT_EQ(art::LeanTime(*lean, 7), lean->length);
  EXPECT_FLOAT_EQ(art::LeanTime(*lean, std::nanf("")), lean->length * 0.5f);
  // Leaning moves the head off the middle line, one way for each side.
  std::vector<Mat4> left, right;
  art::PosePalette(*art::PerformerRig(), lean, art::LeanTime(*lean, -1), left);
  art::PosePalette(*art::PerformerRig(), lean, art::LeanTime(*lean, 1), right);
  const Vec3 head = art::PerformerRig()->bindPositions[art::kHead];
  EXPECT_GT(left[art::kHead].TransformPoint(head).x, 0.03f);
  EXPECT_LT(right[art::kHead].TransformPoint(head).x, -0.03f);
}

TEST(PoseBuilder, ReachPutsTheWristOnItsTarget) {
  using art::poses::Pose;
  const Vec3 targets[] = {{0.1f, 1.2f, 0.3f}, {0.35f, 1.6f, 0.1f}, {0.2f, 0.9f, -0.1f}};
  for (const Vec3& t : targets) {
    Pose p;
    // The chest is turned as well, so the arm has to make up for a moved shoulder. The target
    // stays fixed in the figure's space and does not turn with the chest.
    p.Turn(art::kChest, {10, 15, 0});
    p.Hand(art::poses::kLeft, t, {1, -1, 0});
    p.Hand(art::poses::kRight, art::poses::SidePoint(t, art::poses::kRight), {-1, -1, 0});
    const Pose solved = art::poses::Resolve(p);
    EXPECT_LT((art::poses::JointPosition(solved, art::kLeftHand) - t).Length(), 0.01f);
  }
  // Out of reach: the arm points at the target as straight as it goes.
  Pose far;
  far.Hand(art::poses::kLeft, {0.2f, 3.0f, 0}, {1, 0, 0});
  const Pose solved = art::poses::Resolve(far);
  const Vec3 wrist = art::poses::JointPosition(solved, art::kLeftHand);
  // The target at height 3.0 cannot be reached, so only the direction is checked: the wrist is
  // high up and still almost in line with the target sideways.
  EXPECT_GT(wrist.y, 1.65f);
  EXPECT_LT(std::fabs(wrist.x - 0.2f), 0.05f);
}

TEST(PoseBuilder, FeetPlantedWhileTheHipsDrop) {
  using art::poses::Pose;
  Pose p;
  // The foot target does not move with the hips. If the leg were not solved again, the foot would
  // sink by the same 0.2.
  p.hips = {0, -0.2f, 0};
  p.Foot(art::poses::kLeft, {0.1f, 0.1f, 0.05f});
  const Pose solved = art::poses::Resolve(p);
  EXPECT_LT((art::poses::JointPosition(solved, art::kLeftFoot) - Vec3{0.1f, 0.1f, 0.05f}).Length(),
            0.01f);
}

}  // namespace
