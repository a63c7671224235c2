// The "Animator" component: plays one controller on its object. Game code drives it through
// parameters (SetInteger / SetBool / SetTrigger ...) or jumps with Play; clip events call the
// object's operations by name. Disabling the component freezes it where it is.
//
// Each frame, with dt scaled by `speed`:
//   1. transitions: from "any" first, then from the current state, in file order; the first that
//      holds is taken (its triggers are used up) and the new state starts at time 0
//   2. clip time advances (state speed too); events passed are called in time order, each once per
//      loop cycle; a call that changes the state ends this frame's events of the old clip
//   3. a looping clip wraps; a non-looping one ends: its "next" state starts with the time left
//      over, or the last frame holds. A state placed by a parameter shows its clip where the
//      parameter puts it.
// Every change of state blends out of the old pose: over the transition's duration, or over
// `crossfadeSeconds` for Play and a clip ending into its next state, so a figure never pops.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"

namespace engine {

// What the renderer needs to blend out of the state left by the last transition.
struct AnimatorCrossfade {
  const AnimationClip* fromClip = nullptr;  // null: nothing to blend from
  float fromClipTime = 0;                   // where the old clip was when the switch happened
  float duration = 0;                       // the crossfade seconds
  float elapsed = 0;                        // animator seconds since the switch
  bool fromHolds = false;                   // the old clip was placed by a parameter: it stays put
};

class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1;
  // Blend seconds of Play and of a clip ending into its next state (0: switch at once).
  float crossfadeSeconds = 0.25f;

  // Replaces the controller; parameters go back to their defaults and the default state starts.
  void SetController(std::shared_ptr<AnimatorController> c);

  // ---- operations (also callable by name) ----
  // Starts `state` from its beginning at once, even when it is the state playing.
  void Play(const std::string& state);
  void SetInteger(const std::string& parameter, int value);
  void SetFloat(const std::string& parameter, float value);
  void SetBool(const std::string& parameter, bool value);
  void SetTrigger(const std::string& parameter);
  void ResetTrigger(const std::string& parameter);
  int GetInteger(const std::string& parameter) const;
  float GetFloat(const std::string& parameter) const;
  bool GetBool(const std::string& parameter) const;
  bool IsInState(const std::string& state) const;

  // ---- the state playing ----
  const std::string& currentState() const { return stateName_; }
  // Clip time / clip length since the state started, loops counted (1 for a state without clip).
  float normalizedTime() const { return normalizedTime_; }
  float timeInState() const { return timeInState_; }
  float CurrentClipLength() const;
  const AnimationClip* CurrentClip() const;
  float clipTime() const { return static_cast<float>(clipTime_); }
  const AnimatorCrossfade& crossfade() const { return fade_; }
  // The local bone pose of the current clip at the current time (empty without a clip).
  void EvaluatePose(std::vector<BonePose>& out) const;

  void Awake() override;
  void Update(float dt) override;

  static void Reflect(TypeBuilder<Animator>& t);

 private:
  bool Bind();
  void Enter(int state, float fadeSeconds);
  // A state placed by a parameter: its clip time from the parameter's value.
  void Place(const AnimatorState& s);
  bool Holds(const AnimatorTransition& t) const;
  void EvaluateTransitions();
  void Advance(double step);
  // Calls the events of the current clip in (from, to] (or [from, to] at a cycle start). False when
  // a call changed the state or stopped this animator.
  bool FireEvents(double from, double to, bool cycleStart);
  bool Heard(const GameObject& object, const std::string& function);
  void RefreshStatus();
  int Parameter(const std::string& name, AnimatorParamType type, const char* op) const;
  void Error(const std::string& message) const;

  std::shared_ptr<const AnimatorController> bound_;
  std::vector<AnimatorValue> values_;
  int state_ = -1;
  double clipTime_ = 0;   // position in the clip, 0..length
  double stateTime_ = 0;  // clip seconds since the state started (loops counted)
  bool cycleStart_ = true;
  std::uint64_t serial_ = 0;  // bumped on every state start
  std::uint64_t valuesVersion_ = 0;  // bumped on every write of values_
  // What EvaluateTransitions last found nothing to take under, when no candidate had an exit time:
  // the transitions read nothing else, so while these stand it would find nothing again.
  struct Idle {
    const AnimatorController* controller = nullptr;
    std::uint64_t serial = 0, values = 0;
  } idle_;
  AnimatorCrossfade fade_;
  std::vector<std::string> unheard_;  // event names already reported as having no receiver

  // Console view of the state playing.
  std::string stateName_;
  int namedState_ = -1;  // the state stateName_ names (-1: none yet under this controller)
  float normalizedTime_ = 0;
  float timeInState_ = 0;
};

// Registers "Animator" with the type registry (scene data and the console find it by that name).
void RegisterAnimatorType();

}  // namespace engine
