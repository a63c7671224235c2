/*
 * Owns the tweens and moves them through their lives: creation checks the input and appends a
 * record, Update advances the clocks, and a tween that ends is marked dead. User code can run in
 * the middle of nearly each step, so the code looks at the dead flag again after such calls. A
 * busy counter keeps records in place while the list is walked. Dead records leave the list only
 * when an Update finishes, and are then freed or pooled for reuse.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <utility>
#include <variant>

#include "platform/core/log.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_record.h"
#include "platform/tween/tween_track.h"

namespace engine {
namespace {

using detail::Tween;

// Frame steps that should land exactly on a boundary may miss it by a rounding error.
constexpr double kTimeEpsilon = 1e-6;

// Eased progress of the final state: Yoyo after an even count (or a cycle of an endless one) is
// back on the start.
float FinalProgress(const Tween& t) {
  if (t.loop_type != LoopType::Yoyo) return 1.0f;
  // With Yoyo, 2 loops end on 0 and 3 loops end on 1.
  return (t.loops == -1 || t.loops % 2 == 0) ? 0.0f : 1.0f;
}

struct Moment {
  float eased;
  bool finished;
};

// Where a tween stands `active` seconds after its delay.
Moment Locate(const Tween& t, double active) {
  const double d = t.duration;
  // Testing d first also keeps the division below away from zero. An endless tween has loops of -1
  // and so never ends through the second test.
  if (d <= 0 || (t.loops > 0 && active >= d * t.loops - kTimeEpsilon)) {
    return {FinalProgress(t), true};
  }
  // With d = 2 and active = 5 this is 2.5: two loops done and p = 0.5 in the third.
  const double loops_done = active / d;
  double loop = std::floor(loops_done);
  double p = loops_done - loop;
  // A clock a hair short of a loop's end is moved to the start of the next: d = 1 and active =
  // 1.9999999 give loop 2 and p = 0 rather than loop 1 and p = 0.9999999.
  if ((1.0 - p) * d <= kTimeEpsilon) {
    loop += 1;
    p = 0;
  }
  // Endless tweens of a whole game session stay far below 2^63 loops.
  const bool backwards = t.loop_type == LoopType::Yoyo && (static_cast<std::int64_t>(loop) & 1);
  // Mirroring the time before easing retraces the same curve: a quarter into a backwards loop
  // evaluates the ease at 0.75.
  const float progress = static_cast<float>(backwards ? 1.0 - p : p);
  return {Evaluate(t.ease, progress), false};
}

// Runs a callback; a replacement set from inside it takes over once it has returned.
void Call(Tween& t, bool complete) {
  // The reference stays good during the call because SetCallback parks replacements while calling
  // is above 0.
  std::function<void()>& callback = complete ? t.on_complete : t.on_update;
  if (!callback) return;
  // Calls can nest, for example when OnUpdate kills its own tween with complete. Only the
  // outermost return swaps in replacements, as an outer callback may still be running until then.
  // Being a destructor, it also does so if the callback throws.
  struct Depth {
    Tween& t;
    explicit Depth(Tween& tween) : t(tween) { ++t.calling; }
    ~Depth() {
      if (--t.calling > 0) return;
      if (t.replace_update) {
        t.replace_update = false;
        t.on_update = std::exchange(t.next_on_update, nullptr);
      }
      if (t.replace_complete) {
        t.replace_complete = false;
        t.on_complete = std::exchange(t.next_on_complete, nullptr);
      }
    }
  } depth(t);
  callback();
}

bool Finite(float v) {
  return std::isfinite(v);
}

// A stream prints 0.5 as "0.5", where std::to_string would pad it to "0.500000".
std::string Number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

// Marks the manager busy: callbacks may run, so tweens_ only grows and nothing is freed.
class TweenManager::BusyScope {
 public:
  // Scopes nest, and only the one that brings the count back to 0 can lead to a clean-up.
  BusyScope(TweenManager& manager, bool compact) : manager_(manager), compact_(compact) {
    ++manager_.busy_;
  }
  ~BusyScope() { manager_.EndBusy(compact_); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  TweenManager& manager_;
  bool compact_;
};

TweenManager::TweenManager(TweenOptions options) : options_(options) {}

TweenManager::~TweenManager() {
  // Callback captures die here; keep any late call from them away from Update.
  ++busy_;
  // With the list moved out first, a captured object that calls the manager from its destructor
  // finds an empty list instead of one being torn down.
  auto tweens = std::move(tweens_);
  tweens.clear();
  pool_.clear();
}

// --- Creation.

template <typename Track>
TweenHandle TweenManager::AddTrack(Track track, bool has_accessors, float duration) {
  if (!has_accessors) {
    Error("a tween needs both a getter and a setter; none created");
    return {};
  }
  if (!(duration >= 0) || !Finite(duration)) {
    Error("tween duration must be a number >= 0, got " + Number(duration) + "; using 0");
    duration = 0;
  }
  TweenPtr t;
  if (options_.recycle_tweens && !pool_.empty()) {
    t = std::move(pool_.back());
    pool_.pop_back();
    // Read before the record is reset. The higher number is what cuts off handles to the previous
    // tween, which still point to this same record.
    const std::uint32_t generation = t->generation + 1;
    *t = Tween{};
    t->generation = generation;
  } else {
    t = std::make_shared<Tween>();
  }
  t->owner = this;
  t->track = std::move(track);
  t->duration = duration;
  ++live_;
  tweens_.push_back(t);
  return TweenHandle(t, t->generation);
}

TweenHandle TweenManager::Add(std::function<float()> getter, std::function<void(float)> setter,
                              float end, float duration) {
  // Must be tested before the moves below, which leave both functions in an unspecified state. The
  // other creation functions follow the same order.
  const bool ok = getter && setter;
  return AddTrack(detail::LerpTrack<float>{std::move(getter), std::move(setter), end}, ok,
                  duration);
}

TweenHandle TweenManager::Add(std::function<int()> getter, std::function<void(int)> setter, int end,
                              float duration) {
  const bool ok = getter && setter;
  return AddTrack(detail::IntTrack{std::move(getter), std::move(setter), end}, ok, duration);
}

TweenHandle TweenManager::Add(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                              Vec2 end, float duration) {
  const bool ok = getter && setter;
  return AddTrack(detail::LerpTrack<Vec2>{std::move(getter), std::move(setter), end}, ok, duration);
}

TweenHandle TweenManager::Add(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                              Vec3 end, float duration) {
  // Plain per-component interpolation; Euler angles that should turn the short way go through
  // RotateTo, which takes the same types but a different track.
  const bool ok = getter && setter;
  return AddTrack(detail::LerpTrack<Vec3>{std::move(getter), std::move(setter), end}, ok, duration);
}

TweenHandle TweenManager::Add(std::function<Color()> getter, std::function<void(Color)> setter,
                              Color end, float duration) {
  const bool ok = getter && setter;
  return AddTrack(detail::LerpTrack<Color>{std::move(getter), std::move(setter), end}, ok,
                  duration);
}

TweenHandle TweenManager::RotateTo(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                                   Vec3 end_degrees, float duration) {
  const bool ok = getter && setter;
  return AddTrack(detail::EulerTrack{std::move(getter), std::move(setter), end_degrees}, ok,
                  duration);
}

TweenHandle TweenManager::ShakeRotation(std::function<Vec3()> getter,
                                        std::function<void(Vec3)> setter, float duration,
                                        Vec3 strength, float vibrato, float randomness,
                                        bool fade_out, RandomRange random) {
  if (!random) {
    Error("a shake needs a random source; none created");
    return {};
  }
  // Comes before the sign test, since taking the size of minus infinity would still leave an
  // infinite strength.
  if (!Finite(strength.x) || !Finite(strength.y) || !Finite(strength.z)) {
    Error("shake strength must be finite; using 0");
    strength = {};
  }
  if (strength.x < 0 || strength.y < 0 || strength.z < 0) {
    Error("shake strength must not be negative; using its size");
    strength = {std::fabs(strength.x), std::fabs(strength.y), std::fabs(strength.z)};
  }
  if (!(vibrato > 0) || !Finite(vibrato)) {
    Error("shake vibrato must be > 0, got " + Number(vibrato) + "; shaking once");
    vibrato = 0;  // rounds to the single shake
  }
  // Written as a negated range so that NaN fails it too.
  if (!(randomness >= 0 && randomness <= 180)) {
    Error("shake randomness must lie in 0..180, got " + Number(randomness) + "; clamped");
    // std::clamp would hand NaN back unchanged, so it becomes 0 here; 200 becomes 180 and -5
    // becomes 0.
    randomness = std::isnan(randomness) ? 0.0f : std::clamp(randomness, 0.0f, 180.0f);
  }
  const bool ok = getter && setter;
  // If the accessors are missing, AddTrack returns an empty handle, on which SetEase does nothing.
  detail::ShakeTrack track{std::move(getter), std::move(setter), strength,         vibrato,
                           randomness,        fade_out,          std::move(random)};
  // Evenly paced, so vibrato really is shakes per second.
  return AddTrack(std::move(track), ok, duration).SetEase(Ease::Linear);
}

TweenHandle TweenManager::ShakeRotation(std::function<Vec3()> getter,
                                        std::function<void(Vec3)> setter, float duration,
                                        float strength, float vibrato, float randomness,
                                        bool fade_out, RandomRange random) {
  return ShakeRotation(std::move(getter), std::move(setter), duration,
                       Vec3{strength, strength, strength}, vibrato, randomness, fade_out,
                       std::move(random));
}

// --- Running.

void TweenManager::Update(float dt) {
  // A nested run would advance tweens twice in a frame and could remove records under the outer
  // loop.
  if (busy_ > 0) {
    Error("Update called from inside a tween callback; ignored");
    return;
  }
  if (!(dt >= 0) || !Finite(dt)) {
    Error("Update needs a finite dt >= 0, got " + Number(dt) + "; ignored");
    return;
  }
  // The scope's destructor does the clean-up, so it must cover the whole loop.
  BusyScope busy(*this, /*compact=*/true);
  // Tweens created by callbacks land past n and wait for the next Update.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];  // the tween itself stays put even if tweens_ grows
    // A tween killed earlier in this pass by another one's callback is still in the list and is
    // skipped here.
    if (!t.dead) Advance(t, dt);
  }
}

void TweenManager::Advance(Tween& t, double dt) {
  // Checked before anything else, because the getter and setter may refer to the target that is
  // gone.
  if (TargetGone(t)) return Drop(t);
  t.clock += dt;
  if (!t.started) {
    if (t.clock < t.delay - kTimeEpsilon) return;
    Start(t);
    // The getter is user code and may have killed this tween.
    if (t.dead) return;
  }
  // Starting up to a microsecond early can make the difference slightly negative, hence the max.
  // Whether this is the last update is settled here, so adding loops from OnUpdate is too late to
  // prolong it.
  const Moment now = Locate(t, std::max(0.0, t.clock - t.delay));
  detail::ApplyTrack(t.track, now.eased);
  if (t.dead) return;
  if (t.on_update) Call(t, /*complete=*/false);
  // A tween killed in its own OnUpdate gets no OnComplete from here.
  if (t.dead || !now.finished) return;
  // Marked dead before the callback, so inside OnComplete the handle is inactive and a kill has no
  // effect.
  MarkDead(t);
  Call(t, /*complete=*/true);
}

void TweenManager::Start(Tween& t) {
  // Set before the getter runs, so delay, relative and speed changes made from inside it are
  // refused.
  t.started = true;
  const bool shake = std::holds_alternative<detail::ShakeTrack>(t.track);
  detail::StartTrack(t.track, t.relative && !shake);
  if (t.speed_based && !shake) {
    const double speed = t.duration;
    if (speed > 0) {
      // A distance of 6 at speed 3 lasts 2 s. A distance of 0 gives a duration of 0, which
      // finishes in this same update.
      t.duration = detail::TrackDistance(t.track) / speed;
    } else {
      Error("a speed-based tween needs a speed > 0; finishing it at once");
      t.duration = 0;
    }
  }
  if (t.duration <= 0 && t.loops == -1) {
    // Speed-based with nothing to travel is fine; a 0 s endless tween is a mistake.
    if (!t.speed_based) Error("endless loops of a 0 s tween; playing it once");
    // One loop also makes a Yoyo rest on the end value; left at -1 it would finish on the start
    // value.
    t.loops = 1;
  }
  // Has to come last, as it needs the start value and the final duration.
  if (shake) detail::PlanShake(t.track, t.duration);
}

// --- Ending.

void TweenManager::Kill(Tween& t, bool complete) {
  if (t.dead || t.finishing) return;
  if (complete) return Finish(t);
  // Only marks the record, so this is fine in the middle of a walk; the next completed Update
  // removes it.
  MarkDead(t);
}

void TweenManager::Finish(Tween& t) {
  if (t.dead || t.finishing) return;
  // Makes an Update called from the callbacks below be refused, even when the kill itself came
  // from outside an Update.
  BusyScope busy(*this, /*compact=*/false);
  if (TargetGone(t)) return Drop(t);
  // From here handles and kills treat the tween as gone, so its OnUpdate cannot start a second
  // completion.
  t.finishing = true;
  if (!t.started) {
    // Needed even during the delay: a relative end or a Yoyo's resting place depends on the start
    // value.
    Start(t);
    if (t.dead) return;
  }
  detail::ApplyTrack(t.track, FinalProgress(t));
  Call(t, /*complete=*/false);
  if (t.dead) return;
  MarkDead(t);
  Call(t, /*complete=*/true);
}

// Ends the tween without running its accessors or callbacks.
void TweenManager::Drop(Tween& t) {
  if (!options_.safe_mode) {
    Error("a tween outlived its target and was dropped");
  } else if (options_.log == TweenLog::Verbose) {
    Log::Info("tween", "dropped a tween whose target has gone");
  }
  MarkDead(t);
}

// The one place where a tween dies, which keeps the counts right: live_ falls at once, while dead_
// counts records waiting for removal. The early return prevents counting one twice.
void TweenManager::MarkDead(Tween& t) {
  if (t.dead) return;
  t.dead = true;
  --live_;
  ++dead_;
}

bool TweenManager::TargetGone(const Tween& t) const {
  return t.bound && t.token.expired();
}

int TweenManager::KillTarget(const void* id, bool complete) {
  if (!id) {
    Error("KillTarget needs a target id; nothing killed");
    return 0;
  }
  return KillWhere(/*all=*/false, id, complete);
}

void TweenManager::KillAll(bool complete) {
  KillWhere(/*all=*/true, nullptr, complete);
}

int TweenManager::KillWhere(bool all, const void* id, bool complete) {
  BusyScope busy(*this, /*compact=*/false);
  int killed = 0;
  // Tweens created by the callbacks of this kill land past n and are spared.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // Holds its own reference, because a callback may create tweens and make the vector
    // reallocate.
    const TweenPtr t = tweens_[i];
    if (t->dead || t->finishing || (!all && t->target_id != id)) continue;
    // Dropped tweens are not part of the returned count and run no callbacks, even with complete.
    if (TargetGone(*t)) {
      Drop(*t);
      continue;
    }
    Kill(*t, complete);
    ++killed;
  }
  return killed;
}

bool TweenManager::IsTweening(const void* id) const {
  if (!id) return false;
  auto alive = [&](const TweenPtr& t) {
    // Matches what handles report: a finishing tween or one with an expired token no longer
    // counts, though its record is still listed.
    return !t->dead && !t->finishing && t->target_id == id && !TargetGone(*t);
  };
  return std::any_of(tweens_.begin(), tweens_.end(), alive);
}

void TweenManager::EndBusy(bool compact) {
  // The decrement must happen even when there is nothing to clean. Kills outside an Update leave
  // their dead for the next one.
  if (--busy_ > 0 || !compact || dead_ == 0) return;
  // Releasing callbacks runs destructors of their captures, which may call back in: stay busy.
  ++busy_;
  // Closes the gaps while keeping creation order: A, dead B, C becomes A, C.
  size_t kept = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    if (tweens_[i]->dead) {
      removed_.push_back(std::move(tweens_[i]));
    } else {
      if (kept != i) tweens_[kept] = std::move(tweens_[i]);
      ++kept;
    }
  }
  tweens_.resize(kept);
  // Reset before captures are released, so that a tween killed by one of their destructors is
  // counted for the next clean-up.
  dead_ = 0;
  // Runs only once tweens_ is whole again, because these destructors may create or kill tweens.
  for (TweenPtr& t : removed_) {
    detail::ReleaseTrack(t->track);
    t->on_update = nullptr;
    t->on_complete = nullptr;
    t->next_on_update = nullptr;
    t->next_on_complete = nullptr;
    t->token.reset();
    // Pooled only after it is emptied, so a tween created by a later destructor can reuse it at
    // once.
    if (options_.recycle_tweens) pool_.push_back(std::move(t));
  }
  removed_.clear();
  // A plain decrement, not another EndBusy, so tweens that died during the release wait for the
  // next Update.
  --busy_;
}

void TweenManager::Error(const std::string& message) const {
  if (options_.log != TweenLog::Silent) Log::Error("tween", message);
}

}  // namespace engine
