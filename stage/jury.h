// A jury member, written once for the nine mini-games. Each namespace has its own class bound to
// its own controller (`using Jury = stage::Jury<GameManager>;`, registered as "Balance.Jury" and so
// on).
//
// A member idles (a random "Idle1".."Idle3"), claps spontaneously while the performance is
// flawless ("perfectClap1".."perfectClap3"), and reacts to a mistake with the crossing sequence:
// at once "Idle1" and the mistake is counted; 0.2 s later the camera shakes, the member freezes
// with the right arm thrown into the crossed pose, the seat's cross turns red (pulse, screen
// flash, buzzer), and at the third counted mistake the performance is lost. Between the two steps
// the member counts as crossing: it is not picked again. Crossed is final for the scene.
//
// Its animator provides the states named above and the int parameters "Idle" (the idle variant)
// and "clap" (0: none, 1..3: the clap variant its transitions enter); the clap clips call
// TurnIdle when they end.
#pragma once

#include <memory>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
}  // namespace engine

class JuryCrossed;

namespace stage {

class PerformanceBase;

class JuryBase : public engine::Component {
 public:
  bool isClick = false;  // crossed out in this performance
  engine::GameObject* rightArm = nullptr;
  engine::Animator* animator = nullptr;
  engine::SkinnedMeshRenderer* meshRenderer = nullptr;

  void Start() override;
  void SetTexture(std::shared_ptr<engine::Texture> texture);
  void SetName(const std::string& name);
  void SetJuryCrossed(JuryCrossed* juryCrossed);
  void PerfectClap();
  void ShowOver(bool isGood);
  // Called by the clap clips when they end: back to a fresh idle.
  void TurnIdle();
  // The crossing sequence; the caller starts it (member->StartRoutine(member->SetRightArm())).
  engine::Routine SetRightArm();

  // The mistake is counted but the member has not crossed out yet.
  bool crossing() const { return crossing_; }
  // Crossed out, or about to: not picked for applause or another mistake.
  bool takenOut() const { return isClick || crossing_; }

  static void Reflect(engine::TypeBuilder<JuryBase>& t);

 protected:
  virtual PerformanceBase* performance() const = 0;

 private:
  int DrawVariant();

  JuryCrossed* juryCrossed = nullptr;
  bool crossing_ = false;
};

// A mini-game's jury member, bound to its controller class: `using Jury = stage::Jury<GameManager>;`
// in the mini-game's namespace is the whole of it (registered as "<Namespace>.Jury").
template <class GameManagerT>
class Jury final : public JuryBase {
 public:
  void Start() override {
    GameManager = GameManagerT::instance;
    JuryBase::Start();
  }
  // Defined in stage/performance_reflect.h.
  static void Reflect(engine::TypeBuilder<Jury>& t);

 protected:
  PerformanceBase* performance() const override;

 private:
  GameManagerT* GameManager = nullptr;
};

// Defined here, used where the controller is complete (the mini-game's sources).
template <class GameManagerT>
PerformanceBase* Jury<GameManagerT>::performance() const {
  return GameManager;
}

}  // namespace stage
