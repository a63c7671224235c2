// The performer every mini-game puts on stage, written once: it wears the wardrobe's skin on its
// body mesh, walks in (a speed-based walk to `pos`, an animation trigger or flag on arrival, a turn
// to face the audience or its prop), and bows out with Win / Lose; a location's final show ends
// with the trophy (CreateTrophy, called by an event of the win clip). Each mini-game's `Character`
// is built on it:
//
//   class Character final : public stage::Performer<Character, GameManager> {
//    public:
//     void Move(engine::ui::Slider* slider);          // its own operations
//     static void Reflect(engine::TypeBuilder<Character>& t);  // ReflectPerformer(t, props)
//    protected:
//     void OnWalkDone() override;                   // e.g. serve the first ball
//   };
//
// How the walk-in and the bows differ between the mini-games is the `performer` entry of their
// row in stage/performance_defaults.h. The shop's and the pose studio's display performers use the
// base alone (no performance).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "stage/performance_defaults.h"

namespace engine {
class Animator;
class AudioSource;
class SkinnedMeshRenderer;
}  // namespace engine

namespace stage {

class PerformanceBase;

class PerformerBase : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  engine::Vec3 pos;                          // where the walk-in ends
  engine::AudioSource* audioSource = nullptr;  // the song, where the performer plays it

  void Awake() override;
  void Start() override;

  // Plays "walk" and walks to `pos` at 7 units a second; on arrival the policy's trigger or flag
  // and the turn, then OnWalkDone.
  virtual void Walk();
  // "win1" on a final show, else "win1".."win3" at random ("win" where the policy has no variants).
  virtual void Win();
  // "lose".
  virtual void Lose();
  // The win clip's event: on a final show, the scene controller's trophy in the performer's hands.
  void CreateTrophy();

  // The skinned body on the first child (null until found).
  engine::SkinnedMeshRenderer* body() const { return SkinnedMeshRenderer; }
  const PerformerPolicy& performerPolicy() const { return *policy_; }
  // The performance this performer plays in (null for a display performer).
  virtual PerformanceBase* performance() const { return nullptr; }

 protected:
  explicit PerformerBase(const PerformerPolicy& policy) : policy_(&policy) {}
  PerformerBase() : policy_(&kDisplayPolicy) {}

  // The walk-in is over (after the turn where there is one).
  virtual void OnWalkDone() {}
  // Finds the body and dresses it in the wardrobe's equipped skin.
  void PutOnSkin();
  bool finalShow() const;

  engine::SkinnedMeshRenderer* SkinnedMeshRenderer = nullptr;  // "SkinnedMeshRenderer"

 private:
  static constexpr PerformerPolicy kDisplayPolicy{.walkAtSceneStart = false, .skinWhenCreated = true};
  const PerformerPolicy* policy_;
};

// A mini-game's performer, bound to its controller class `GM` (which names its defaults row).
template <class Derived, class GM>
class Performer : public PerformerBase {
 public:
  // The scene's controller (its class-wide instance, taken when first needed).
  GM* game() const {
    if (!GameManager) GameManager = GM::instance;
    return GameManager;
  }
  PerformanceBase* performance() const override;

 protected:
  Performer() : PerformerBase(DefaultsFor<GM>().performer) {}

  // The shared fields and operations; `props` adds the mini-game's own. Defined in
  // stage/performer_reflect.h.
  template <class Props>
  static void ReflectPerformer(engine::TypeBuilder<Derived>& t, Props props);

 private:
  mutable GM* GameManager = nullptr;  // "GameManager"
};

template <class Derived, class GM>
PerformanceBase* Performer<Derived, GM>::performance() const {
  return game();
}

}  // namespace stage
