/*
 * Carries a knife through the thrower's hand and releases it at the target. CreateKnife puts a
 * knife under knifePos, Update moves knifePos along a precomputed path of the grip while the throw
 * state plays, and ThrowKnife detaches the knife and sends it to the target's current aim. A throw
 * therefore needs both a held knife and an aim marker beforehand. Win and Lose remove a knife
 * still held before the base class takes over.
 */
#include "minigames/knife/character.h"

#include <algorithm>
#include <vector>

#include "art/rig/clips.h"
#include "art/rig/performer_rig.h"
#include "art/rig/rig.h"
#include "minigames/knife/game_manager.h"
#include "minigames/knife/knife_prefab.h"
#include "minigames/knife/target.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "stage/performer_reflect.h"

namespace Knife {

// The raw pointer is returned only while the knife's life token lives, so a knife destroyed
// elsewhere reads as an empty hand instead of a dangling pointer.
KnifePrefab* Character::knifeInHand() const {
  return knifeLife_.expired() ? nullptr : currentKnifePrefab;
}

void Character::CreateKnife() {
  Knife::GameManager* gm = game();
  if (!Knife::GameManager::isGameStart || !gm || !gm->knifePrefab || !knifePos) return;
  // A knife still in the hand (the last throw released nothing) stays the one held.
  if (knifeInHand()) return;
  engine::GameObject* knife = gameObject()->engine().Instantiate(*gm->knifePrefab, knifePos);
  currentKnifePrefab = knife ? knife->GetComponent<KnifePrefab>() : nullptr;
  // Pointer and token are set together; a prefab without the component leaves an empty token,
  // which counts as expired.
  knifeLife_ = currentKnifePrefab ? currentKnifePrefab->LifeToken() : std::weak_ptr<const void>();
  // Places the new knife on the grip now rather than at the next Update.
  FollowHand();
}

void Character::CreateAim() {
  if (!Knife::GameManager::isGameStart || !target) return;
  target->CreateAim();
}

void Character::ThrowKnife() {
  Knife::GameManager* gm = game();
  if (!Knife::GameManager::isGameStart || !gm || gm->KnifeCount == 0 || !target) return;
  KnifePrefab* knife = knifeInHand();
  Aim* marker = target->currentAim();
  if (!knife || !marker) return;
  knife->gameObject()->SetParent(nullptr, true);
  // A knife is spent only after every check above has passed, so a throw without a knife or marker
  // costs nothing.
  --gm->KnifeCount;
  gm->UpdateKnifeCanvas();
  knife->Go(marker, target->gameObject());
  currentKnifePrefab = nullptr;
  knifeLife_.reset();
}

void Character::Update(float) {
  if (knifeInHand()) FollowHand();
}

namespace {

// Where the grip is (in the thrower's own space) through the throw clip, sampled once: the grip sits
// a little past the wrist, in the palm.
struct HandTrack {
  static constexpr int kSteps = 120;            // 10 ms apart on the 1.2 s clip
  const engine::AnimationClip* clip = nullptr;  // the pose clip sampled
  float length = 0;                             // its seconds; 0 when there is none
  engine::Vec3 grip[kSteps + 1];

  // The length is set last: if the rig or clip is missing it stays 0, which FollowHand takes as no
  // track.
  HandTrack() {
    const std::shared_ptr<const art::Rig> rig = art::PerformerRig();
    clip = art::FindPoseClip("throw");
    if (!rig || !clip) return;
    std::vector<engine::BonePose> pose;
    std::vector<art::LocalPose> locals;
    std::vector<engine::Mat4> model;
    for (int i = 0; i <= kSteps; ++i) {
      engine::Sample(*clip, clip->length * i / kSteps, pose);
      // Restarts from the bind pose at each step, so nothing carries over from the previous
      // sample.
      locals = rig->BindPose();
      art::ApplyPose(*rig, pose, locals);
      art::ModelMatrices(*rig, locals, model);
      const engine::Mat4& hand = model[art::kRightHand];
      // Column 3 of the matrix is the hand's position and column 1 its y axis; the grip lies 0.06
      // units against that axis.
      const engine::Vec3 wrist{hand.at(0, 3), hand.at(1, 3), hand.at(2, 3)};
      const engine::Vec3 palm{hand.at(0, 1), hand.at(1, 1), hand.at(2, 1)};
      grip[i] = wrist - palm * 0.06f;
    }
    length = clip->length;
  }

  // The grip at `t` seconds into the pose clip.
  engine::Vec3 At(float t) const {
    const float u = std::clamp(t / length, 0.0f, 1.0f) * kSteps;
    // At 0.605 s of 1.2 s, u is 60.5, halfway between samples 60 and 61. At the very end u is 120;
    // capping i at 119 makes f 1 and keeps i + 1 inside the array.
    const int i = std::min(static_cast<int>(u), kSteps - 1);
    const float f = u - static_cast<float>(i);
    return grip[i] * (1 - f) + grip[i + 1] * f;
  }
};

const HandTrack& Track() {
  static const HandTrack track;
  return track;
}

}  // namespace

void Character::FollowHand() {
  // Outside the throw state knifePos keeps its last position.
  if (!knifePos || !animator || animator->currentState() != "throw") return;
  const HandTrack& track = Track();
  if (track.length <= 0) return;
  knifePos->transform().localPosition =
      track.At(art::PoseTime(*track.clip, animator->clipTime(), animator->CurrentClipLength()));
}

void Character::PutAwayKnife() {
  // The bows need both hands: a knife still held would hang where the throw left it.
  if (KnifePrefab* knife = knifeInHand()) gameObject()->engine().Destroy(knife->gameObject());
  currentKnifePrefab = nullptr;
  knifeLife_.reset();
}

void Character::Win() {
  PutAwayKnife();
  // The result clip plays at normal rate, whatever speed the animator was left at.
  if (animator) animator->speed = 1;
  transform().SetEulerAngles({0, kWinTurn, 0});
  PerformerBase::Win();
}

void Character::Lose() {
  PutAwayKnife();
  if (animator) animator->speed = 1;
  transform().SetEulerAngles({0, kWinTurn, 0});
  PerformerBase::Lose();
}

void Character::Reflect(engine::TypeBuilder<Character>& t) {
  // The held knife is exposed through knifeInHand, so a destroyed one is never described.
  ReflectPerformer(t, [](engine::TypeBuilder<Character>& b) {
    b.Field("knifePos", &Character::knifePos)
        .Getter("currentKnifePrefab", [](const Character& c) { return engine::DescribeComponentRef(c.knifeInHand()); })
        .Field("target", &Character::target)
        .Method("CreateKnife", &Character::CreateKnife)
        .Method("CreateAim", &Character::CreateAim)
        .Method("ThrowKnife", &Character::ThrowKnife);
  });
}

}  // namespace Knife
