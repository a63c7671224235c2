/*
 * Gives game code a handle on a tween that may already be gone. Each call first goes through Lock,
 * and when that yields nothing the call has no effect, while the setters still return the handle
 * so a chain carries on. Settings are written straight into the shared tween record, where the
 * manager reads them at start or on each update. Errors and kills are passed on to the owning
 * manager.
 */
#include <cmath>
#include <string>
#include <utility>

#include "platform/tween/tween.h"
#include "platform/tween/tween_record.h"

namespace engine {
namespace {

// Overwriting a std::function while it runs would destroy the captures it is still using, so
// during a callback the new one is parked in next.
void SetCallback(detail::Tween& t, std::function<void()>& slot, std::function<void()>& next,
                 bool& replace, std::function<void()> callback) {
  if (t.calling > 0) {
    // It may be the very callback running now; swap it in once that returns.
    next = std::move(callback);
    // The flag is needed because next may be empty, which means the callback is to be removed.
    replace = true;
  } else {
    slot = std::move(callback);
  }
}

}  // namespace

TweenHandle::TweenHandle(std::weak_ptr<detail::Tween> tween, std::uint32_t generation)
    : tween_(std::move(tween)), generation_(generation) {}

// The returned shared_ptr keeps the record alive for the length of the caller's work.
std::shared_ptr<detail::Tween> TweenHandle::Lock() const {
  std::shared_ptr<detail::Tween> t = tween_.lock();
  // A recycled record has a higher generation: a handle made at 3 no longer matches a record now
  // at 4.
  if (!t || t->generation != generation_ || t->dead || t->finishing) return nullptr;
  // An expired target counts as gone at once, even before an update has dropped the tween.
  if (t->bound && t->token.expired()) return nullptr;
  return t;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (auto t = Lock()) {
    const int n = static_cast<int>(ease);
    if (n < 0 || n >= kEaseCount) {
      t->owner->Error("no ease has number " + std::to_string(n) + "; using the default");
      ease = Ease::Unset;
    }
    t->ease = ease;
  }
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  if (auto t = Lock()) {
    if (loops < 1 && loops != -1) {
      t->owner->Error("loops must be >= 1 or -1 (endless), got " + std::to_string(loops) +
                      "; playing once");
      loops = 1;
    }
    // Position is worked out afresh from the clock on each update, so this acts on time already
    // played: an endless 1 s tween 2.5 s in, set to 2 loops, finishes at its next update.
    t->loops = loops;
    t->loop_type = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (auto t = Lock()) {
    if (t->started) {
      t->owner->Error("SetDelay on a tween that has already started; ignored");
    } else if (!(seconds >= 0) || !std::isfinite(seconds)) {
      t->owner->Error("delay must be a number >= 0; using 0");
      t->delay = 0;
    } else {
      // The delay is compared with the whole clock, so time already waited counts: at 0.4 s, a
      // delay of 1 leaves 0.6 s.
      t->delay = seconds;
    }
  }
  return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
  if (auto t = Lock()) {
    if (t->started) {
      t->owner->Error("SetRelative on a tween that has already started; ignored");
    } else {
      t->relative = relative;
    }
  }
  return *this;
}

TweenHandle TweenHandle::SetSpeedBased(bool speed_based) const {
  if (auto t = Lock()) {
    if (t->started) {
      t->owner->Error("SetSpeedBased on a tween that has already started; ignored");
    } else {
      t->speed_based = speed_based;
    }
  }
  return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
  if (auto t = Lock()) {
    SetCallback(*t, t->on_update, t->next_on_update, t->replace_update, std::move(callback));
  }
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (auto t = Lock()) {
    SetCallback(*t, t->on_complete, t->next_on_complete, t->replace_complete, std::move(callback));
  }
  return *this;
}

TweenHandle TweenHandle::SetTarget(const void* id, std::weak_ptr<const void> token) const {
  if (auto t = Lock()) {
    // An empty weak_ptr (no token given) shares no owner; an expired one still does.
    const std::weak_ptr<const void> none;
    // Without a token the tween stays unbound and is never dropped for a lost target. This must be
    // worked out before the token is moved away below.
    t->bound = token.owner_before(none) || none.owner_before(token);
    t->target_id = id;
    t->token = std::move(token);
  }
  return *this;
}

bool TweenHandle::IsActive() const {
  return Lock() != nullptr;
}

void TweenHandle::Kill(bool complete) const {
  if (auto t = Lock()) t->owner->Kill(*t, complete);
}

}  // namespace engine
