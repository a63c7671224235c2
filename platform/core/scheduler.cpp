/*
 * Keeps scheduled component calls in reusable slots, with a heap of keys ordering them by due time
 * and an index finding them by owner. Add fills a slot and queues its key; Cancel only marks
 * entries, and Run later drops them or invokes what is due.
 */
#include "platform/core/scheduler.h"

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"

namespace engine {

namespace {
// Float time steps sum to a hair under the due time; a call due "now" must run now.
constexpr double kEpsilon = 1e-7;
}  // namespace

std::uint32_t Scheduler::Allocate() {
  if (!free_.empty()) {
    auto slot = free_.back();
    free_.pop_back();
    return slot;
  }
  entries_.emplace_back();
  return static_cast<std::uint32_t>(entries_.size() - 1);
}

void Scheduler::Release(std::uint32_t slot) {
  // The index entry must go before the reset, which wipes the owner it is looked up by.
  Entry& e = entries_[slot];
  auto range = byOwner_.equal_range(e.owner);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == slot) {
      byOwner_.erase(it);
      break;
    }
  e = Entry{};
  free_.push_back(slot);
  --live_;
}

void Scheduler::Add(Component* owner, const MethodInfo* method, double due, double period) {
  // Allocate may grow entries_ and move its elements, so the reference is taken only afterwards.
  std::uint32_t slot = Allocate();
  Entry& e = entries_[slot];
  e.owner = owner;
  e.alive = owner->LifeToken();
  e.method = method;
  e.due = due;
  e.period = period;
  e.seq = nextSeq_++;
  e.cancelled = false;
  queue_.push({due, e.seq, slot});
  byOwner_.emplace(owner, slot);
  ++live_;
}

void Scheduler::Cancel(const Component* owner, std::string_view method) {
  auto range = byOwner_.equal_range(owner);
  for (auto it = range.first; it != range.second; ++it) {
    Entry& e = entries_[it->second];
    // The slot and its key stay until Run finds the key at the top of the queue.
    if (method.empty() || e.method->name == method) e.cancelled = true;
  }
}

bool Scheduler::IsPending(const Component* owner, std::string_view method) const {
  auto range = byOwner_.equal_range(owner);
  for (auto it = range.first; it != range.second; ++it) {
    const Entry& e = entries_[it->second];
    if (!e.cancelled && (method.empty() || e.method->name == method)) return true;
  }
  return false;
}

void Scheduler::Run(double now) {
  // Limits a repeating call to one run here: due 1.0 with period 0.5, Run(3.0) invokes it once and
  // re-arms it for 1.5.
  const std::uint64_t seqLimit = nextSeq_;
  while (!queue_.empty()) {
    Key key = queue_.top();
    Entry& e = entries_[key.slot];
    if (e.seq != key.seq) {  // stale key of a reused slot
      queue_.pop();
      continue;
    }
    if (e.cancelled || e.alive.expired()) {
      queue_.pop();
      Release(key.slot);
      continue;
    }
    if (key.due > now + kEpsilon || key.seq >= seqLimit) break;
    queue_.pop();
    // Copied out because Release resets the entry, and the invoked method may add calls that
    // reallocate entries_.
    Component* owner = e.owner;
    const MethodInfo* method = e.method;
    if (e.period >= 0) {
      // Re-arm before the call so the call may cancel itself.
      e.due += e.period;
      e.seq = nextSeq_++;
      queue_.push({e.due, e.seq, key.slot});
    } else {
      Release(key.slot);
    }
    // Like the engine's scheduled calls elsewhere, a call on a disabled component still runs.
    NullContext ctx;
    CallResult r = method->invoke(owner, Json::array(), ctx);
    // An error is only logged, so a repeating call stays armed.
    if (!r.error.empty()) Log::Error("scheduler", method->name + ": " + r.error);
  }
}

void Scheduler::Clear() {
  // nextSeq_ is not reset, so sequence numbers keep rising.
  entries_.clear();
  free_.clear();
  queue_ = {};
  byOwner_.clear();
  live_ = 0;
}

}  // namespace engine
