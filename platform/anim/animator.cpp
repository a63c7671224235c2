/*
 * Runs a state machine over animation clips. Each update binds the controller if it has changed,
 * takes at most one transition, then moves clip time forward and calls the events it passes. Those
 * calls run game code that may change the state or the controller in the middle of the update, so
 * times are stored before calling out and serial_ tells the caller whether its state is still the
 * one playing. Parameter values sit in values_, indexed like the controller's parameter list, and
 * valuesVersion_ lets an unchanged animator skip its transition search.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/bone_override.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"

namespace engine {
namespace {

// Frame times are sums of float steps: an event (or a clip end) this close counts as reached, so
// 60 steps of 1/60 s reach 1 s on the 60th frame whatever the rounding.
constexpr double kEps = 1e-5;
// A frame longer than this many loops of its clip skips their events (a tiny clip after a stall).
constexpr double kMaxCyclesPerFrame = 64;
// Bounds a chain of "next" states all ending within one frame.
constexpr int kMaxStatesPerFrame = 16;

// The article is part of the name because Parameter builds sentences such as "is a float, not an
// int" from it.
const char* TypeName(AnimatorParamType type) {
  switch (type) {
    case AnimatorParamType::kInt:
      return "an int";
    case AnimatorParamType::kFloat:
      return "a float";
    case AnimatorParamType::kBool:
      return "a bool";
    case AnimatorParamType::kTrigger:
      return "a trigger";
  }
  return "?";
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("crossfadeSeconds", &Animator::crossfadeSeconds)
      .State("state", &Animator::stateName_)
      .State("normalizedTime", &Animator::normalizedTime_)
      .State("timeInState", &Animator::timeInState_)
      .Method("Play", &Animator::Play)
      .Method("SetInteger", &Animator::SetInteger)
      .Method("SetFloat", &Animator::SetFloat)
      .Method("SetBool", &Animator::SetBool)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("GetInteger", &Animator::GetInteger)
      .Method("GetFloat", &Animator::GetFloat)
      .Method("GetBool", &Animator::GetBool)
      .Method("IsInState", &Animator::IsInState);
}

void RegisterAnimatorType() {
  TypeRegistry::Get().Add<Animator>("Animator");
  RegisterBoneOverrideType();
}

// A misspelt event name would otherwise do nothing, silently, every loop: say so once.
bool Animator::Heard(const GameObject& object, const std::string& function) {
  for (const auto& c : object.components())
    if (c->type().FindMethod(function, 0)) return true;
  // The list outlives a change of controller, so a name is reported once per animator, even if
  // several clips call it.
  if (std::find(unheard_.begin(), unheard_.end(), function) == unheard_.end()) {
    unheard_.push_back(function);
    const AnimationClip* clip = CurrentClip();
    Error("clip \"" + (clip ? clip->name : std::string()) + "\" calls " + function +
          ", but no component of the object has that operation");
  }
  return false;
}

// ---- binding ----

void Animator::Awake() {
  Bind();
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
  controller = std::move(c);
  Bind();
}

// Compares pointers, so it is cheap to call from each setter and each frame, and it picks up a
// controller assigned straight to the public field. Returns whether there is a controller to play.
bool Animator::Bind() {
  if (controller == bound_) return bound_ != nullptr;
  bound_ = controller;
  // The new controller may use the same index for another state, so the cached name must not
  // survive.
  namedState_ = -1;
  values_.clear();
  ++valuesVersion_;
  // State and fade are cleared before Enter runs: the old index means nothing in the new
  // controller, and fade_ points at a clip that may have gone with the old one. The first state
  // therefore starts without a blend.
  state_ = -1;
  fade_ = {};
  if (!bound_) {
    stateName_.clear();
    normalizedTime_ = timeInState_ = 0;
    // Lets an event loop still running further up the stack see that its state has ended.
    ++serial_;
    return false;
  }
  // The values must be filled before Enter, which reads them when the default state is placed by a
  // parameter.
  for (const AnimatorParameter& p : bound_->parameters) values_.push_back(p.defaultValue);
  Enter(bound_->defaultState, 0);
  return true;
}

// ---- operations ----

void Animator::Error(const std::string& message) const {
  std::string where = gameObject() ? gameObject()->Path() : std::string("(no object)");
  if (controller) where += " (controller " + controller->name + ")";
  Log::Error("anim", where + ": " + message);
}

// Returns the parameter's index, or -1 after logging why there is none. It looks in controller,
// not bound_, so the const readers can use it before binding; the index fits values_ only while
// the two are the same.
int Animator::Parameter(const std::string& name, AnimatorParamType type, const char* op) const {
  if (!controller) {
    Error(std::string(op) + "(\"" + name + "\"): no controller");
    return -1;
  }
  int p = controller->FindParameter(name);
  if (p < 0) {
    Error(std::string(op) + ": unknown parameter \"" + name + "\"");
    return -1;
  }
  AnimatorParamType actual = controller->parameters[static_cast<size_t>(p)].type;
  if (actual != type) {
    Error(std::string(op) + ": parameter \"" + name + "\" is " + TypeName(actual) + ", not " +
          TypeName(type));
    return -1;
  }
  return p;
}

void Animator::Play(const std::string& state) {
  if (!Bind()) {
    Error("Play(\"" + state + "\"): no controller");
    return;
  }
  int s = bound_->FindState(state);
  if (s < 0) {
    Error("Play: unknown state \"" + state + "\"");
    return;
  }
  Enter(s, crossfadeSeconds);
}

void Animator::SetInteger(const std::string& parameter, int value) {
  Bind();
  if (int p = Parameter(parameter, AnimatorParamType::kInt, "SetInteger"); p >= 0) {
    values_[static_cast<size_t>(p)].i = value;
    // Counted even when the value is the same as before; the cost is one more transition search.
    ++valuesVersion_;
  }
}

void Animator::SetFloat(const std::string& parameter, float value) {
  Bind();
  if (int p = Parameter(parameter, AnimatorParamType::kFloat, "SetFloat"); p >= 0) {
    values_[static_cast<size_t>(p)].f = value;
    ++valuesVersion_;
  }
}

void Animator::SetBool(const std::string& parameter, bool value) {
  Bind();
  if (int p = Parameter(parameter, AnimatorParamType::kBool, "SetBool"); p >= 0) {
    values_[static_cast<size_t>(p)].b = value;
    ++valuesVersion_;
  }
}

void Animator::SetTrigger(const std::string& parameter) {
  Bind();
  if (int p = Parameter(parameter, AnimatorParamType::kTrigger, "SetTrigger"); p >= 0) {
    // Stays set across frames until a transition that tests it is taken or ResetTrigger clears it.
    values_[static_cast<size_t>(p)].b = true;
    ++valuesVersion_;
  }
}

void Animator::ResetTrigger(const std::string& parameter) {
  Bind();
  if (int p = Parameter(parameter, AnimatorParamType::kTrigger, "ResetTrigger"); p >= 0) {
    values_[static_cast<size_t>(p)].b = false;
    ++valuesVersion_;
  }
}

// Readers also work before the first frame: an unbound controller reads as its defaults.
int Animator::GetInteger(const std::string& parameter) const {
  int p = Parameter(parameter, AnimatorParamType::kInt, "GetInteger");
  if (p < 0) return 0;
  auto i = static_cast<size_t>(p);
  return bound_ == controller ? values_[i].i : controller->parameters[i].defaultValue.i;
}

float Animator::GetFloat(const std::string& parameter) const {
  int p = Parameter(parameter, AnimatorParamType::kFloat, "GetFloat");
  if (p < 0) return 0;
  auto i = static_cast<size_t>(p);
  return bound_ == controller ? values_[i].f : controller->parameters[i].defaultValue.f;
}

bool Animator::GetBool(const std::string& parameter) const {
  int p = Parameter(parameter, AnimatorParamType::kBool, "GetBool");
  if (p < 0) return false;
  auto i = static_cast<size_t>(p);
  return bound_ == controller ? values_[i].b : controller->parameters[i].defaultValue.b;
}

bool Animator::IsInState(const std::string& state) const {
  if (!controller) return false;
  if (controller->FindState(state) < 0) {
    Error("IsInState: unknown state \"" + state + "\"");
    return false;
  }
  // Before the controller is bound no state is playing, so the answer is false even for its
  // default state.
  return bound_ == controller && state_ >= 0 && stateName_ == state;
}

// ---- queries ----

const AnimationClip* Animator::CurrentClip() const {
  return bound_ ? bound_->ClipOf(state_) : nullptr;
}

float Animator::CurrentClipLength() const {
  const AnimationClip* c = CurrentClip();
  return c ? c->length : 0.0f;
}

void Animator::EvaluatePose(std::vector<BonePose>& out) const {
  const AnimationClip* c = CurrentClip();
  if (!c) {
    out.clear();
    return;
  }
  Sample(*c, clipTime(), out);
}

void Animator::RefreshStatus() {
  if (!bound_ || state_ < 0) return;
  // The name is copied only when the state index changes, which spares a string copy on each
  // frame.
  if (namedState_ != state_) {
    stateName_ = bound_->states[static_cast<size_t>(state_)].name;
    namedState_ = state_;
  }
  const AnimationClip* c = CurrentClip();
  // Loops are counted, so 2.5 s into a looping clip of 1 s reads 2.5.
  normalizedTime_ = c ? static_cast<float>(stateTime_ / c->length) : 1.0f;
}

// ---- the frame ----

void Animator::Enter(int state, float fadeSeconds) {
  // The old clip and how it was timed must be read before state_ is overwritten below.
  const AnimationClip* old = CurrentClip();
  const bool oldPlaced =
      state_ >= 0 && bound_->states[static_cast<size_t>(state_)].timeParameter >= 0;
  fade_ = {};
  // A zero, negative or non-finite duration, or an old state without a clip, leaves the fade empty
  // and the switch is immediate.
  if (std::isfinite(fadeSeconds) && fadeSeconds > 0 && old)
    fade_ = {old, static_cast<float>(clipTime_), fadeSeconds, 0.0f, oldPlaced};
  state_ = state;
  clipTime_ = 0;
  stateTime_ = 0;
  timeInState_ = 0;
  // Makes the first event window include its start, so an event at time 0 is called.
  cycleStart_ = true;
  // Stops the event loop of the state being left and makes idle_ out of date.
  ++serial_;
  const AnimatorState& now = bound_->states[static_cast<size_t>(state_)];
  // Placed at once, so the state does not show time 0 before its first Advance.
  if (now.timeParameter >= 0) Place(now);
  RefreshStatus();
}

void Animator::Place(const AnimatorState& s) {
  const AnimationClip* clip = CurrentClip();
  if (!clip) return;
  const float v = values_[static_cast<size_t>(s.timeParameter)].f;
  // With a range of 2 to 6, a value of 3 gives share 0.25, which is 0.5 s into a clip of 2 s. A
  // range written high to low plays the clip backwards as the value rises. An empty range or a
  // non-finite value gives no usable share, and the middle of the clip is shown.
  double share = (static_cast<double>(v) - s.timeRange[0]) / (s.timeRange[1] - s.timeRange[0]);
  share = std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.5;
  clipTime_ = share * clip->length;
  // Keeps normalizedTime and exit times in step with the parameter: here they measure the share,
  // not time spent in the state.
  stateTime_ = clipTime_;
}

// All conditions must hold, and the exit time too if there is one; with neither, the transition
// holds at once. Triggers are only read here, so a transition that fails on a later condition does
// not use them up.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.hasExitTime) {
    const AnimationClip* c = CurrentClip();
    // Loops count, so an exit time of 1.5 waits until halfway through the second loop. A state
    // without a clip counts as finished.
    double normalized = c ? stateTime_ / c->length : 1.0;
    if (normalized + kEps < t.exitTime) return false;
  }
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorValue& v = values_[static_cast<size_t>(c.parameter)];
    bool isInt =
        bound_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParamType::kInt;
    bool ok = false;
    switch (c.op) {
      case ConditionOp::kGreater:
        ok = isInt ? v.i > c.threshold.i : v.f > c.threshold.f;
        break;
      case ConditionOp::kLess:
        ok = isInt ? v.i < c.threshold.i : v.f < c.threshold.f;
        break;
      case ConditionOp::kEquals:
        ok = isInt ? v.i == c.threshold.i : v.f == c.threshold.f;
        break;
      case ConditionOp::kNotEquals:
        ok = isInt ? v.i != c.threshold.i : v.f != c.threshold.f;
        break;
      case ConditionOp::kTrue:
        ok = v.b;
        break;
      case ConditionOp::kFalse:
        ok = !v.b;
        break;
      case ConditionOp::kTriggerSet:
        ok = v.b;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::EvaluateTransitions() {
  // Nothing held last time, and nothing a condition reads has changed since.
  if (idle_.controller == bound_.get() && idle_.serial == serial_ && idle_.values == valuesVersion_)
    return;
  bool timed = false;  // a candidate waits for an exit time: the answer may change with time alone
  // The first pass looks at transitions from any state, the second at those leaving the current
  // one, so the former win wherever they stand in the file.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : bound_->transitions) {
      bool any = t.from == AnimatorTransition::kAnyState;
      // Without the self test, an any-state transition whose condition stays true would restart
      // its own target on each frame.
      if (pass == 0 && (!any || (t.to == state_ && !t.canTransitionToSelf))) continue;
      if (pass == 1 && t.from != state_) continue;
      // Noted before Holds is asked, because a transition refused now may pass later through time
      // alone.
      timed = timed || t.hasExitTime;
      if (!Holds(t)) continue;
      // Must come before Enter, or the same trigger could fire another transition next frame. No
      // version bump is needed, since Enter changes serial_.
      for (const AnimatorCondition& c : t.conditions)
        if (c.op == ConditionOp::kTriggerSet) values_[static_cast<size_t>(c.parameter)].b = false;
      Enter(t.to, t.duration);
      return;
    }
  }
  if (!timed) idle_ = {bound_.get(), serial_, valuesVersion_};
}

// Transitions go first, so a state entered here already advances by the whole step. The fade is
// aged before Advance, so one begun there by a chained state starts at 0.
void Animator::Update(float dt) {
  if (!isActiveAndEnabled() || !Bind()) return;
  double step = static_cast<double>(dt) * speed;
  // Time never runs backwards: a negative speed freezes the animator as 0 does.
  if (!(step > 0)) step = 0;  // also a NaN speed
  EvaluateTransitions();
  if (fade_.fromClip) fade_.elapsed += static_cast<float>(step);
  Advance(step);
  RefreshStatus();
}

// Spends step, in animator seconds, on the current state and on any states chained after it. Clip
// time also scales with the state's own speed, while timeInState_ does not. Once the limit on
// states is reached, the rest of the step is dropped.
void Animator::Advance(double step) {
  for (int chained = 0; chained < kMaxStatesPerFrame; ++chained) {
    const AnimatorState& s = bound_->states[static_cast<size_t>(state_)];
    const AnimationClip* clip = CurrentClip();
    // Such a state has no end of its own and is left through a transition or Play.
    if (!clip) {
      timeInState_ += static_cast<float>(step);
      return;
    }
    // Clip time follows the parameter alone here: state speed, looping, events and the next state
    // play no part.
    if (s.timeParameter >= 0) {
      timeInState_ += static_cast<float>(step);
      Place(s);
      return;
    }
    const double length = clip->length;
    const double clipStep = step * s.speed;

    if (s.loop) {
      timeInState_ += static_cast<float>(step);
      stateTime_ += clipStep;
      double end = clipTime_ + clipStep;
      // A clip of 0.01 s and a step of 1 s make 100 loops, over the limit of 64, so time jumps to
      // the remainder and no events are called.
      if (end / length > kMaxCyclesPerFrame) {
        clipTime_ = std::fmod(end, length);
        cycleStart_ = false;
        return;
      }
      // Each turn finishes one loop. With a length of 1, clip time 0.9 and a step of 0.3, end is
      // 1.2: events in 0.9 to 1 are called, then the code after the loop calls those from 0 to
      // 0.2.
      while (end + kEps >= length) {
        // State first, calls after: a call may restart or stop this animator.
        double from = clipTime_;
        bool start = cycleStart_;
        clipTime_ = 0;
        cycleStart_ = true;
        // A loop accepted within kEps of its end would otherwise leave a tiny negative time.
        end = std::max(0.0, end - length);
        // The state or the animator's activity has changed, so the rest of this step no longer
        // applies.
        if (!FireEvents(from, length, start)) return;
      }
      double from = clipTime_;
      bool start = cycleStart_;
      clipTime_ = end;
      cycleStart_ = false;
      FireEvents(from, end, start);
      return;
    }

    if (clipTime_ >= length && !cycleStart_) {  // holding the last frame
      timeInState_ += static_cast<float>(step);
      return;
    }
    double end = clipTime_ + clipStep;
    const bool ends = end + kEps >= length;
    double leftover = 0;  // animator seconds past the clip's end
    if (ends) {
      // Converted back to animator seconds, because the next state has its own speed. With length
      // 1, clip time 0.9, state speed 2 and a step of 0.2, end is 1.3 and leftover is 0.3 / 2 =
      // 0.15, so this state is credited with 0.05.
      leftover = s.speed > 0 ? std::max(0.0, (end - length) / s.speed) : 0.0;
      // Set to the exact length, which is what the holding test above recognises on the next
      // frame.
      end = length;
    }
    const bool chain = ends && s.next >= 0;
    timeInState_ += static_cast<float>(chain ? step - leftover : step);
    double from = clipTime_;
    bool start = cycleStart_;
    clipTime_ = end;
    stateTime_ = end;
    cycleStart_ = false;
    // If a call has already moved to another state, following next would override that choice.
    if (!FireEvents(from, end, start) || !chain) return;
    Enter(s.next, crossfadeSeconds);
    step = leftover;
  }
}

// Times are shifted by kEps on both edges of the window, so an event called slightly early is not
// called again. An event at 0.5 is due when a frame ends at 0.499995, and the next frame, starting
// there, skips it.
bool Animator::FireEvents(double from, double to, bool cycleStart) {
  // Holds the clip even if a call swaps the controller.
  std::shared_ptr<const AnimatorController> keep = bound_;
  const AnimationClip* clip = CurrentClip();
  if (!clip || clip->events.empty()) return true;
  // Compared after each call; a restart of the same state counts as a change too, which comparing
  // state_ would miss.
  const std::uint64_t serial = serial_;
  GameObject* object = gameObject();
  for (const AnimationEvent& e : clip->events) {
    double t = e.time - kEps;
    // Stopping here relies on the events being in time order.
    if (t > to) break;
    if (!cycleStart && t <= from) continue;
    if (!object) continue;
    if (!Heard(*object, e.function)) continue;
    object->engine().SendMessage(object, e.function);
    if (serial_ != serial || !alive() || !isActiveAndEnabled()) return false;
  }
  return true;
}

}  // namespace engine
