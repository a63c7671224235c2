/*
 * Plays a jury member's idles and claps on its animator and runs the coroutine that turns a
 * mistake into a crossed-out seat. The crossing writes failCount and anyMadeMistake on the
 * controller, while its own crossing_ and isClick feed takenOut(), which the controller's seat
 * selection reads. A clap clip hands the member back to idling through TurnIdle.
 */
#include "stage/jury.h"

#include "platform/anim/animator.h"
#include "platform/anim/bone_override.h"
#include "platform/animate/animate.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "stage/jury_crossed.h"
#include "stage/performance.h"

namespace stage {

int JuryBase::DrawVariant() {
  // The upper bound is exclusive, so this draws 1, 2 or 3.
  return gameObject()->engine().random().Range(1, 4);
}

void JuryBase::Start() {
  int n = DrawVariant();
  if (animator) {
    animator->SetInteger("Idle", n);
    animator->Play("Idle" + std::to_string(n));
  }
}

void JuryBase::SetTexture(std::shared_ptr<engine::Texture> texture) {
  if (meshRenderer) meshRenderer->material.mainTexture = std::move(texture);
}

void JuryBase::SetName(const std::string& name) {
  gameObject()->name = name;
}

void JuryBase::SetJuryCrossed(JuryCrossed* crossed) {
  juryCrossed = crossed;
}

void JuryBase::PerfectClap() {
  int n = DrawVariant();
  if (animator) animator->Play("perfectClap" + std::to_string(n));
}

void JuryBase::ShowOver(bool isGood) {
  if (!isGood) return;
  int n = DrawVariant();
  if (animator) animator->SetInteger("clap", n);
}

void JuryBase::TurnIdle() {
  int n = DrawVariant();
  if (!animator) return;
  animator->SetInteger("Idle", n);
  animator->Play("Idle" + std::to_string(n));
  // With clap back at 0, the animator's transitions do not lead from this idle into another clap.
  animator->SetInteger("clap", 0);
}

engine::Routine JuryBase::SetRightArm() {
  PerformanceBase* gm = performance();
  // A member already taken out, or a practice level, ends the routine here with nothing counted.
  if (takenOut() || !gm || !gm->modeJury) co_return;
  if (animator) animator->Play("Idle1");
  ++gm->failCount;
  gm->anyMadeMistake = true;
  // Set before the wait, so a second mistake within the 0.2 s picks another seat.
  crossing_ = true;

  // failCount is read after this wait and includes mistakes counted meanwhile: with the second at
  // 0 s and the third at 0.1 s, the second's member already ends the performance at 0.2 s.
  co_await engine::Wait(0.2f);

  crossing_ = false;
  isClick = true;
  // After the end the camera belongs to the photo: no shake then.
  if (gm->running()) gm->ShakeCamera();
  // The animator stops before the arm tweens start, so its clip no longer poses the arm they move.
  if (animator) animator->SetEnabled(false);
  if (rightArm) {
    // The arm is the figure's own bone: it leaves the frozen clip from where it is now.
    if (auto* held = rightArm->GetComponent<engine::BoneOverride>()) held->Hold();
    const Settings& pose = gm->juryConfig.Settings;
    engine::animate::LocalMove(rightArm, pose.clickArmPos, 0.3f);
    engine::animate::LocalRotate(rightArm, pose.clickArmRot, 0.5f);
  }
  if (juryCrossed) juryCrossed->SetColor(engine::Color(1, 0, 0, 1));
  // GameOver does nothing once the performance has ended (won meanwhile, or already lost).
  if (gm->failCount >= 3) gm->GameOver();
}

void JuryBase::Reflect(engine::TypeBuilder<JuryBase>& t) {
  t.State("isClick", &JuryBase::isClick)
      .Field("rightArm", &JuryBase::rightArm)
      .Field("animator", &JuryBase::animator)
      .Field("meshRenderer", &JuryBase::meshRenderer)
      .State("juryCrossed", &JuryBase::juryCrossed)
      .State("crossing", &JuryBase::crossing_)
      .Method("SetTexture", &JuryBase::SetTexture)
      .Method("SetName", &JuryBase::SetName)
      .Method("SetJuryCrossed", &JuryBase::SetJuryCrossed)
      .Method("PerfectClap", &JuryBase::PerfectClap)
      .Method("ShowOver", &JuryBase::ShowOver)
      .Method("TurnIdle", &JuryBase::TurnIdle);
}

}  // namespace stage
