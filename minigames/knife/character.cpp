#include "minigames/knife/character.h"

#include "art/rig/clips.h"
#include "art/rig/performer_rig.h"
#include "minigames/knife/game_manager.h"
#include "minigames/knife/knife_prefab.h"
#include "minigames/knife/target.h"
#include "platform/anim/animator.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "stage/performer_reflect.h"

namespace Knife {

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
  knifeLife_ = currentKnifePrefab ? currentKnifePrefab->LifeToken() : std::weak_ptr<const void>();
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
  --gm->KnifeCount;
  gm->UpdateKnifeCanvas();
  knife->Go(marker, target->gameObject());
  currentKnifePrefab = nullptr;
  knifeLife_.reset();
}

void Character::Update(float) {
  if (knifeInHand()) FollowHand();
}

void Character::FollowHand() {
  if (!knifePos || !animator || animator->currentState() != "throw") return;
  static const std::shared_ptr<const art::Rig> rig = art::PerformerRig();
  const engine::AnimationClip* clip = art::FindPoseClip("throw");
  if (!rig || !clip) return;
  const float t = art::PoseTime(*clip, animator->clipTime(), animator->CurrentClipLength());
  engine::Sample(*clip, t, pose_);
  locals_ = rig->BindPose();
  art::ApplyPose(*rig, pose_, locals_);
  art::ModelMatrices(*rig, locals_, model_);
  const engine::Mat4& hand = model_[art::kRightHand];
  // The grip sits a little past the wrist, in the palm.
  const engine::Vec3 wrist{hand.at(0, 3), hand.at(1, 3), hand.at(2, 3)};
  const engine::Vec3 palm{hand.at(0, 1), hand.at(1, 1), hand.at(2, 1)};
  knifePos->transform().localPosition = wrist - palm * 0.06f;
}

void Character::PutAwayKnife() {
  // The bows need both hands: a knife still held would hang where the throw left it.
  if (KnifePrefab* knife = knifeInHand()) gameObject()->engine().Destroy(knife->gameObject());
  currentKnifePrefab = nullptr;
  knifeLife_.reset();
}

void Character::Win() {
  PutAwayKnife();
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
