#include "tests/anim/anim_test_util.h"

namespace engine::anim_test {
namespace {

// Same turn (q and -q alike): compare where they send two axes.
void ExpectSameRotation(Quat actual, Quat expected, const char* what) {
  for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 0, 1}}) {
    Vec3 a = actual * axis, e = expected * axis;
    EXPECT_NEAR(a.x, e.x, 1e-3) << what;
    EXPECT_NEAR(a.y, e.y, 1e-3) << what;
    EXPECT_NEAR(a.z, e.z, 1e-3) << what;
  }
}

void ExpectVec(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

class PoseSample : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    performer_ = LoadAnimatorController(kDataDir / "performer.json", &error);
    ASSERT_TRUE(performer_) << error;
    dance_ = &performer_->clips[static_cast<size_t>(performer_->FindClip("dance"))];
  }
  std::shared_ptr<AnimatorController> performer_;
  const AnimationClip* dance_ = nullptr;
};

TEST_F(PoseSample, InterpolatesEachChannelBetweenItsOwnKeys) {
  // Hips: position and rotation keys at 0, 0.5, 1; Head: scale keys at 0.25 and 0.75 only.
  struct Case {
    float time;
    Vec3 hips;
    float yaw;  // degrees about Y
    float headScale;
  };
  const Case cases[] = {
      {0.0f, {0, 1, 0}, 0, 1},               // before Head's first key: its first value
      {0.125f, {0, 1.05f, 0.1f}, 22.5f, 1},  // a quarter of the way: slerp keeps the turn even
      {0.5f, {0, 1.2f, 0.4f}, 90, 1.5f},     // on a key
      {0.75f, {0, 1.1f, 0.2f}, 45, 2},
      {1.0f, {0, 1, 0}, 0, 2},  // after Head's last key: its last value
      {3.0f, {0, 1, 0}, 0, 2},  // past the clip: clamped
  };
  std::vector<BonePose> pose;
  for (const Case& c : cases) {
    Sample(*dance_, c.time, pose);
    ASSERT_EQ(pose.size(), 2u);
    const BonePose& head = pose[0];
    const BonePose& hips = pose[1];
    ASSERT_EQ(hips.bone, "Hips");
    std::string at = "t=" + std::to_string(c.time);
    EXPECT_TRUE(hips.hasPosition && hips.hasRotation && !hips.hasScale) << at;
    ExpectVec(hips.position, c.hips, at.c_str());
    ExpectSameRotation(hips.rotation, Quat::AngleAxis(c.yaw, {0, 1, 0}), at.c_str());
    EXPECT_TRUE(head.hasScale && !head.hasPosition && !head.hasRotation) << at;
    ExpectVec(head.scale, Vec3::One() * c.headScale, at.c_str());
    ExpectSameRotation(head.rotation, Quat{}, at.c_str());  // not animated: identity
  }
}

TEST(Slerp, TakesTheShortWayRound) {
  // 350 -> 10 degrees of yaw passes through 0, not 180 (the keys' quaternions differ in sign).
  Quat a = Quat::Euler({0, 350, 0}), b = Quat::Euler({0, 10, 0});
  ExpectSameRotation(Slerp(a, b, 0.5f), Quat{}, "halfway");
  ExpectSameRotation(Slerp(a, b, 0.25f), Quat::AngleAxis(-5, {0, 1, 0}), "a quarter");
  // Nearly equal rotations stay finite and unit length.
  Quat c = Quat::AngleAxis(0.001f, {1, 0, 0});
  Quat s = Slerp(Quat{}, c, 0.5f);
  EXPECT_NEAR(s.x * s.x + s.y * s.y + s.z * s.z + s.w * s.w, 1.0f, 1e-5);
}

using AnimatorPose = Stage;

TEST_F(AnimatorPose, FollowsTheClipTimeOfTheStatePlaying) {
  std::vector<BonePose> pose;
  animator_->EvaluatePose(pose);
  EXPECT_TRUE(pose.empty());  // Idle1 has no bone keys
  animator_->Play("Dance");
  Frames(15);  // 0.25 s into the dance
  animator_->EvaluatePose(pose);
  ASSERT_EQ(pose.size(), 2u);
  ExpectVec(pose[1].position, {0, 1.1f, 0.2f}, "hips");
  Frames(60);  // one loop later, the same place
  animator_->EvaluatePose(pose);
  ExpectVec(pose[1].position, {0, 1.1f, 0.2f}, "hips a loop later");
}

TEST_F(AnimatorPose, EveryChangeOfStateBlendsOutOfTheOldClip) {
  const struct {
    const char* name;
    float crossfadeSeconds;
    const char* then;  // how the state changes after half a second of dancing: Play or a trigger
    float expectedFade;
  } cases[] = {
      {"Play", 0.25f, "Play", 0.25f},
      {"a transition keeps its own duration", 0.25f, "cheer", 0.2f},
      {"Play at once when asked to", 0.0f, "Play", 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    animator_->crossfadeSeconds = c.crossfadeSeconds;
    animator_->Play("Dance");
    Frames(30);
    const AnimationClip* dance = animator_->CurrentClip();
    if (std::string(c.then) == "Play") {
      animator_->Play("Bow");
    } else {
      animator_->SetTrigger(c.then);
      Frames(1);
    }
    const AnimatorCrossfade& fade = animator_->crossfade();
    if (c.expectedFade == 0) {
      EXPECT_EQ(fade.fromClip, nullptr);
    } else {
      EXPECT_EQ(fade.fromClip, dance);
      EXPECT_FLOAT_EQ(fade.duration, c.expectedFade);
      EXPECT_NEAR(fade.fromClipTime, 0.5f, 0.02f);
      EXPECT_FALSE(fade.fromHolds);
    }
    animator_->crossfadeSeconds = 0;
    animator_->Play("Idle1");
  }
}

TEST_F(AnimatorPose, AClipEndingIntoItsNextStateBlendsToo) {
  animator_->Play("Hop");  // 0.5 s, then Idle1
  Frames(31);
  EXPECT_EQ(animator_->currentState(), "Idle1");
  EXPECT_EQ(animator_->crossfade().fromClip,
            &performer_->clips[static_cast<size_t>(performer_->FindClip("hop"))]);
  EXPECT_FLOAT_EQ(animator_->crossfade().duration, animator_->crossfadeSeconds);
}

// A lean placed by a slider's value: the parameter, not time, says where in the clip the figure is.
class PlacedState : public Stage {
 protected:
  void SetUp() override {
    Use(ParseOrDie(R"({
      "parameters": [{"name": "Blend", "type": "float"}, {"name": "go", "type": "trigger"}],
      "clips": [{"name": "lean", "length": 2,
                 "events": [{"time": 1, "function": "Breathe"}],
                 "bones": {"Hips": [{"time": 0, "position": [-1, 0, 0]},
                                    {"time": 2, "position": [1, 0, 0]}]}},
                {"name": "stand", "length": 1, "loop": true}],
      "states": [{"name": "Stand", "clip": "stand"},
                 {"name": "Lean", "clip": "lean", "timeParameter": "Blend", "timeRange": [15, -15]}],
      "transitions": [{"from": "Stand", "to": "Lean", "conditions": [{"parameter": "go"}],
                       "duration": 0.2}]
    })"));
  }
  float Hips() {
    std::vector<BonePose> pose;
    animator_->EvaluatePose(pose);
    EXPECT_EQ(pose.size(), 1u);
    return pose.empty() ? 0.0f : pose[0].position.x;
  }
};

TEST_F(PlacedState, TheParameterPlacesTheClipAndTimeDoesNot) {
  animator_->SetFloat("Blend", 15);
  animator_->SetTrigger("go");
  Frames(1);
  ASSERT_EQ(animator_->currentState(), "Lean");
  const struct {
    float blend, hips;
  } cases[] = {{15, -1}, {-15, 1}, {0, 0}, {7.5f, -0.5f}, {40, -1}, {-40, 1}};
  for (const auto& c : cases) {
    animator_->SetFloat("Blend", c.blend);
    Frames(1);
    EXPECT_NEAR(Hips(), c.hips, 1e-4) << "Blend " << c.blend;
    Frames(120);  // standing still on the slider: the figure stays where it leans
    EXPECT_NEAR(Hips(), c.hips, 1e-4) << "Blend " << c.blend << " two seconds later";
  }
  EXPECT_EQ(animator_->currentState(), "Lean") << "a placed clip never ends";
  EXPECT_TRUE(probe_->calls.empty()) << "nor calls its events";
  // Leaving it, the old lean blends out from where it stood, not from a running clip.
  animator_->Play("Stand");
  EXPECT_TRUE(animator_->crossfade().fromHolds);
  EXPECT_NEAR(animator_->crossfade().fromClipTime, 2.0f, 1e-4);
}

}  // namespace
}  // namespace engine::anim_test
