// Tweens: every animation of the game (moves, turns, pulses, fades, fills, count-ups, shakes).
//
// WHAT A TWEEN IS
//   A tween animates one value from its current value to an end value over a duration in seconds.
//   The value is read and written through a getter/setter pair, so the tween engine knows nothing
//   about game objects:
//
//     TweenHandle h = tweens.To([&] { return bar.fill; }, [&](float v) { bar.fill = v; }, 1.0f, 6)
//                         .SetEase(Ease::Linear)
//                         .OnComplete([&] { FadeOut(); });
//
//   Value kinds (To picks one from the getter's return type):
//     float, Vec2, Vec3, Color  interpolated per component.
//     int                       interpolated as a real number, rounded to nearest (halves away
//                               from 0).
//     RotateTo                  Euler angles (Vec3, degrees) turning the SHORTEST way per axis:
//                               each axis turns by end - start wrapped into (-180, 180], so
//                               350 -> 10 goes +20. The value passes through start + turned
//                               amount (355, 360, 365, ...) and is exactly the given end when done.
//     ShakeRotation             random rotation offsets (Vec3, degrees) around the start value;
//                               see ROTATION SHAKE below.
//
// OPTIONS (set through the handle, normally right after creation)
//   SetEase       a curve of ease.h; a tween whose ease is never set (or is Unset) uses OutQuad.
//   SetDelay      seconds to wait before starting.
//   SetLoops      loop count (1 by default, -1 endless) and LoopType. Restart jumps back to the
//                 start value for every loop; Yoyo plays every second loop backwards in time (the
//                 eased curve mirrored), so Yoyo with 2 loops is one beat out and back.
//   SetRelative   the end is start + the given value. For RotateTo the given value is the exact
//                 turn, not wrapped (+270 turns 270 degrees).
//   SetSpeedBased the given duration is a speed in units per second; at start the duration
//                 becomes distance / speed, the distance being |end - start| for float and int and
//                 the Euclidean length of end - start for Vec2, Vec3, Color (r, g, b, a) and turns.
//                 Every loop lasts that long. A speed <= 0 logs an error and finishes at once.
//   OnUpdate      called after every value update.
//   OnComplete    called once, after the last loop.
//   SetTarget     a target identity (any address; for KillTarget and IsTweening) and optionally a
//                 liveness token. Once the token has expired the tween is dropped at its next
//                 update without touching the getter or setter and without callbacks (safe mode).
//   Delay, relative and speed-based shape the start: changing them once the tween has started
//   logs an error and is ignored. Ease, loops and callbacks may change at any time.
//
// TIME, EXACTLY
//   Update(dt) advances every tween's clock by dt. Clocks are kept in double, so 120 steps of
//   1/60 s reach 2 s on the 120th step (a float sum would still be short of it). A clock within
//   1 microsecond of a boundary (end of the delay, of a loop, of the tween) counts as there.
//   A tween starts in the first update in which its clock reaches the delay: the getter is read
//   then (not at creation), the relative end and the speed-based duration are resolved, and the
//   time past the delay is applied in that same update. So the first update after creation
//   already moves the value by dt, and a tween completes in the update where
//   clock >= delay + loops * duration.
//   Within one update of one tween the order is fixed:
//     1. setter(value)   2. OnUpdate   3. if that was the last moment: OnComplete.
//   A duration of 0 finishes in its first update (endless loops of 0 s log an error, play once).
//
// FINAL STATE
//   A finished tween rests on the end value, or on the start value for Yoyo with an even loop
//   count. Completing an endless tween early (Kill with complete) takes one full cycle: the end
//   value for Restart, the start value for Yoyo. A shake always ends exactly on its start value.
//
// ROTATION SHAKE
//   ShakeRotation(getter, setter, duration, strength, vibrato, randomness, fade_out, random)
//   reads the start rotation, visits n = round(vibrato * duration) random points (at least 1, at
//   most 10000) and comes back to the start: vibrato is shakes per second, so 0.5 s at vibrato 50
//   is 25 shakes. Point i sits at the moment i / (n + 1) of the eased progress (a shake is created
//   with ease Linear, an even pace, unlike other tweens) and the value moves in straight lines
//   between points. Point i is start + dir_i scaled per axis by strength, dir_i stretched so that
//   its largest component on a shaken axis is +-1: every shake reaches the full strength of some
//   axis, and no offset ever exceeds the strength of its axis. The first direction is uniformly
//   random; each next one is the reverse of the previous, turned by a random angle in
//   [0, randomness] degrees (0: straight back and forth; 180: anywhere). fade_out scales point i
//   by 1 - i / (n + 1), decaying to 0 by the end. All draws are made at start from
//   `random(min, max)` (a value in [min, max]), so a seeded game random repeats a run exactly.
//   SetRelative and SetSpeedBased mean nothing for a shake and are ignored.
//
// THE MANAGER
//   TweenManager owns every tween. Update advances them in creation order. A tween created while
//   the manager is busy (inside Update, or in a callback run by a kill with complete) is first
//   advanced by the next Update: the common "on complete, start the next tween" chain moves on
//   one frame later. Killing from any callback is safe, including a tween killing itself and
//   KillAll. Kill without complete removes a tween silently. Kill with complete sets the final
//   state (reading the start value first if the tween had not started), calls OnUpdate, then
//   OnComplete. KillTarget and IsTweening skip tweens whose token has expired, so a new object at
//   a dead one's address is never mistaken for it.
//
// HANDLES
//   TweenHandle is a small value, safe to keep after its tween has gone (finished, killed,
//   dropped, or its manager destroyed): every call on it then does nothing and IsActive() is
//   false. A handle never reaches a later tween, even with recycling on.
//
// Everything runs on the game's main thread; nothing here locks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace engine {

namespace detail {
struct Tween;
}  // namespace detail
class TweenManager;

enum class LoopType { Restart, Yoyo };

enum class TweenLog {
  Silent,   // nothing
  Errors,   // bad input and misuse (the game's default)
  Verbose,  // also every tween dropped because its target has gone
};

// Chosen once when the manager is created.
struct TweenOptions {
  // Reuse the storage of finished tweens for new ones (handles stay safe either way).
  bool recycle_tweens = false;
  // On: a tween whose target token has expired is dropped silently. Off: still dropped, and the
  // drop is logged as an error, to find animations that outlive their objects.
  bool safe_mode = true;
  TweenLog log = TweenLog::Errors;
};

// The game's random source for shakes: a float in [min, max].
using RandomRange = std::function<float(float min, float max)>;

// Refers to one tween; cheap to copy. Setters return a copy of the handle for chaining.
class TweenHandle {
 public:
  TweenHandle() = default;  // refers to no tween

  TweenHandle SetEase(Ease ease) const;
  // loops >= 1, or -1 for endless; anything else logs an error and plays once.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Seconds >= 0 before the tween starts.
  TweenHandle SetDelay(float seconds) const;
  TweenHandle SetRelative(bool relative = true) const;
  TweenHandle SetSpeedBased(bool speed_based = true) const;
  TweenHandle OnUpdate(std::function<void()> callback) const;
  TweenHandle OnComplete(std::function<void()> callback) const;
  // id: identity for KillTarget / IsTweening. token: expires when the target dies (optional).
  TweenHandle SetTarget(const void* id, std::weak_ptr<const void> token = {}) const;

  // True from creation until the tween finishes (false already inside OnComplete), is killed, or is
  // dropped with its target.
  bool IsActive() const;
  // Removes the tween; with complete, first jumps to the final state and runs OnUpdate, OnComplete.
  void Kill(bool complete = false) const;

 private:
  friend class TweenManager;
  TweenHandle(std::weak_ptr<detail::Tween> tween, std::uint32_t generation);
  std::shared_ptr<detail::Tween> Lock() const;  // null once the tween has gone

  std::weak_ptr<detail::Tween> tween_;
  std::uint32_t generation_ = 0;
};

// The value kind To() tweens for a getter: its return type without const and reference.
template <typename Getter>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

template <typename T>
inline constexpr bool kIsTweenValue =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
    std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

class TweenManager {
 public:
  explicit TweenManager(TweenOptions options = {});
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // --- Creating tweens. An empty getter or setter, or a negative duration, logs an error; the
  // first gives a handle to no tween, the second a duration of 0.

  // Tweens the getter's value kind (float, int, Vec2, Vec3, Color) to `end` over `duration`
  // seconds. The end converts to that kind, so To(get_alpha, set_alpha, 0, 0.3f) tweens a float.
  template <typename Getter, typename Setter>
  TweenHandle To(Getter getter, Setter setter, TweenValueOf<Getter> end, float duration) {
    using T = TweenValueOf<Getter>;
    static_assert(kIsTweenValue<T>,
                  "To() tweens float, int, Vec2, Vec3 or Color (RotateTo for Euler angles)");
    return Add(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)),
               end, duration);
  }

  // Euler angles in degrees, turning the shortest way per axis.
  TweenHandle RotateTo(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                       Vec3 end_degrees, float duration);

  // Shakes a rotation around its start value (see "Rotation shake" above). strength: degrees per
  // axis (negative values count as positive); vibrato: shakes per second (> 0); randomness: 0..180
  // degrees. Out-of-range numbers log an error and are clamped; an empty random source logs an
  // error and gives a handle to no tween.
  TweenHandle ShakeRotation(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                            float duration, Vec3 strength, float vibrato, float randomness,
                            bool fade_out, RandomRange random);
  // The same strength on every axis.
  TweenHandle ShakeRotation(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                            float duration, float strength, float vibrato, float randomness,
                            bool fade_out, RandomRange random);

  // --- Running them.

  // Advances every tween by dt seconds (>= 0; a negative or non-finite dt logs an error and is
  // ignored). Calling Update from a tween callback logs an error and does nothing.
  void Update(float dt);

  // Kills every tween bound to this target id; returns how many. See the manual above for complete.
  int KillTarget(const void* id, bool complete = false);
  void KillAll(bool complete = false);
  // True while a tween bound to this id is alive (waiting in its delay counts).
  bool IsTweening(const void* id) const;
  // Tweens alive: created and not yet finished, killed or dropped. A tween whose token expired
  // counts until the update that drops it.
  int Count() const { return live_; }

  const TweenOptions& options() const { return options_; }

 private:
  friend class TweenHandle;
  using TweenPtr = std::shared_ptr<detail::Tween>;

  TweenHandle Add(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration);
  TweenHandle Add(std::function<int()> getter, std::function<void(int)> setter, int end,
                  float duration);
  TweenHandle Add(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                  float duration);
  TweenHandle Add(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                  float duration);
  TweenHandle Add(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                  float duration);
  template <typename Track>
  TweenHandle AddTrack(Track track, bool has_accessors, float duration);

  class BusyScope;

  void Advance(detail::Tween& tween, double dt);
  void Start(detail::Tween& tween);
  // The kill behind handles, KillTarget and KillAll; safe from callbacks.
  void Kill(detail::Tween& tween, bool complete);
  void Finish(detail::Tween& tween);
  void Drop(detail::Tween& tween);
  void MarkDead(detail::Tween& tween);
  bool TargetGone(const detail::Tween& tween) const;
  // Kills the tweens bound to id (every tween when all); tweens created meanwhile are spared.
  int KillWhere(bool all, const void* id, bool complete);
  void Error(const std::string& message) const;
  // Leaves a busy section; once idle after an Update, removes the dead tweens and lets their
  // callbacks go.
  void EndBusy(bool compact);

  TweenOptions options_;
  // Creation order. While busy, new tweens are appended past the range being walked and dead ones
  // stay in place; the clean-up after an Update removes them.
  std::vector<TweenPtr> tweens_;
  std::vector<TweenPtr> pool_;     // finished tweens kept for reuse (recycle_tweens)
  std::vector<TweenPtr> removed_;  // scratch of the clean-up after an Update
  int busy_ = 0;
  int live_ = 0;
  int dead_ = 0;  // dead tweens still in tweens_
};

}  // namespace engine
