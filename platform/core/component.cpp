/*
 * Ties a component to its owner's engine, which is told of switches and keeps the scheduled calls
 * and timed sequences, so scheduling needs an owner set first. The Run wrappers publish or
 * withdraw the class-wide instance around the virtual handlers. Cast answers sit in a table of the
 * type, shared by its components and filled as casts are asked for.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

int Component::NewCastSlot() {
  static int next = 0;
  return next++;
}

void Component::SetType(const TypeInfo* type) {
  type_ = type;
  casts_ = type ? &type->casts : nullptr;
}

void Component::RememberCast(int slot, bool is) const {
  if (!casts_) return;
  // Slots are numbered by cast target across all classes, so a table can have gaps: slot 5 in a
  // table of 2 grows it to 6, with 2 to 4 left at -1, not known yet.
  if (static_cast<size_t>(slot) >= casts_->size()) casts_->resize(static_cast<size_t>(slot) + 1, -1);
  (*casts_)[static_cast<size_t>(slot)] = is ? 1 : 0;
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (owner_) owner_->engine().ComponentSwitched(*this);
  // Before Awake only the flag changes; Engine::WakeComponent calls OnEnable later if it is still
  // set.
  if (!awoken_ || !owner_->activeInHierarchy()) return;
  if (enabled) OnEnable();
  else OnDisable();
}

void Component::RunAwake() {
  if (type_ && type_->publishInstance && !type_->publishAtStart) type_->publishInstance(this, true);
  Awake();
}

void Component::RunStart() {
  if (type_ && type_->publishInstance && type_->publishAtStart) type_->publishInstance(this, true);
  Start();
}

void Component::RunOnDestroy() {
  OnDestroy();
  // Withdrawn last, so OnDestroy can still reach the instance.
  if (type_ && type_->publishInstance) type_->publishInstance(this, false);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::Invoke(std::string_view method, float delay) {
  InvokeRepeating(method, delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view method, float firstDelay, float period) {
  const MethodInfo* m = type_->FindMethod(method, 0);
  if (!m) {
    Log::Error("scheduler", type_->name + " has no operation " + std::string(method) + " to schedule");
    return;
  }
  Engine& e = owner_->engine();
  // Due on the game's clock, which stands still while the engine is paused.
  e.scheduler().Add(this, m, e.time() + firstDelay, period);
}

void Component::CancelInvoke(std::string_view method) { owner_->engine().scheduler().Cancel(this, method); }
void Component::CancelInvoke() { owner_->engine().scheduler().Cancel(this, {}); }
bool Component::IsInvoking(std::string_view method) const {
  return owner_->engine().scheduler().IsPending(this, method);
}

void Component::StartRoutine(Routine routine) { owner_->engine().StartRoutine(this, std::move(routine)); }
void Component::StopAllRoutines() { owner_->engine().StopRoutines(this); }

}  // namespace engine
