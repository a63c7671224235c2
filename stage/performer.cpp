/*
 * Takes a performer through its time on stage as its policy dictates: dressing, walking in,
 * turning, and bowing out. Completion callbacks carry control from the move to the turn and then
 * to OnWalkDone. The endings look up the final-show flag through performance(), so a performer
 * without a performance gets the ordinary ending and no trophy. A missing animator, body or skin
 * skips only the step that needs it.
 */
#include "stage/performer.h"

#include "platform/anim/animator.h"
#include "platform/animate/animate.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"
#include "scenes/scene_control.h"
#include "shop/character_control.h"
#include "stage/performance.h"

namespace stage {

void PerformerBase::Awake() {
  if (policy_->skinWhenCreated) PutOnSkin();
}

// The skin test is the opposite of the one in Awake, so one of the two dresses the performer, and
// always before the walk begins.
void PerformerBase::Start() {
  if (!policy_->skinWhenCreated) PutOnSkin();
  if (policy_->walkAtSceneStart) Walk();
}

void PerformerBase::PutOnSkin() {
  const auto& children = gameObject()->children();
  // Only the first child is searched for the body.
  if (!children.empty())
    SkinnedMeshRenderer = children.front()->GetComponent<engine::SkinnedMeshRenderer>();
  // The equipped skin; without one the performer keeps the look of the scene.
  if (SkinnedMeshRenderer && CharacterControl::instance)
    if (std::shared_ptr<engine::Texture> skin = CharacterControl::instance->GetTexture())
      SkinnedMeshRenderer->material.mainTexture = std::move(skin);
}

void PerformerBase::Walk() {
  if (animator) animator->Play("walk");
  engine::GameObject* self = gameObject();
  // Being speed-based, 7 is a speed and not a duration: 14 units take 2 seconds.
  engine::animate::Move(self, pos, 7.0f)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, self] {
        const PerformerPolicy& p = *policy_;
        // Testing the first character skips a trigger or flag the policy leaves empty.
        if (animator && *p.arrivalTrigger) animator->SetTrigger(p.arrivalTrigger);
        if (animator && *p.arrivalFlag) animator->SetBool(p.arrivalFlag, true);
        // Each case reaches OnWalkDone once, either immediately or when the half-second turn
        // completes.
        switch (p.turn) {
          case PerformerPolicy::Turn::kNone:
            OnWalkDone();
            break;
          case PerformerPolicy::Turn::kLocal:
            engine::animate::LocalRotate(self, p.turnTo, 0.5f).OnComplete([this] { OnWalkDone(); });
            break;
          case PerformerPolicy::Turn::kWorld:
            engine::animate::Rotate(self, p.turnTo, 0.5f).OnComplete([this] { OnWalkDone(); });
            break;
        }
      });
}

bool PerformerBase::finalShow() const {
  const PerformanceBase* gm = performance();
  return gm && gm->finalLevel;
}

void PerformerBase::Win() {
  if (!animator) return;
  if (!policy_->winVariants) {
    animator->Play("win");
    return;
  }
  if (finalShow()) {
    animator->Play("win1");
    return;
  }
  // The upper bound is exclusive, so the draw gives 1, 2 or 3.
  animator->Play("win" + std::to_string(gameObject()->engine().random().Range(1, 4)));
}

void PerformerBase::Lose() {
  if (animator) animator->Play("lose");
}

void PerformerBase::CreateTrophy() {
  if (!policy_->trophy || !finalShow()) return;
  SceneControl* sc = SceneControl::instance;
  if (sc && sc->trophy) gameObject()->engine().Instantiate(*sc->trophy, gameObject());
}

}  // namespace stage
