/*
 * Turns the contacts reported since the last Finish() into begin, end and trigger events. Add()
 * collects them in any order; Finish() sorts and merges them to one entry per pair, then compares
 * that list with the pairs tracked from the previous call.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

namespace engine {
namespace {

// The generation fills the high half, so index 5 with generation 1 gives 0x100000005, and a reused
// index with a new generation is a different key.
uint64_t Pack(BodyId id) {
  return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

}  // namespace

void ContactTracker::Add(const Side& a, const Side& b, bool touching, float depth, Vec3 point,
                         Vec3 normal) {
  Pair p;
  p.trigger = a.trigger || b.trigger;
  p.touching = touching;
  p.depth = depth;
  p.point = point;
  // The lower id goes first, so a pair has the same key whichever way round it is reported. The
  // normal is negated along with the swap to keep its meaning relative to the two bodies.
  const bool swap = Pack(b.id) < Pack(a.id);
  const Side& first = swap ? b : a;
  const Side& second = swap ? a : b;
  p.lo = Pack(first.id);
  p.hi = Pack(second.id);
  p.a = first.id;
  p.b = second.id;
  p.userDataA = first.userData;
  p.userDataB = second.userData;
  p.normal = swap ? -normal : normal;
  seen_.push_back(p);
}

void ContactTracker::Finish(std::vector<ContactEvent>& events) {
  // Sorting by key puts duplicates side by side for the merge and lets contains() use a binary
  // search.
  std::sort(seen_.begin(), seen_.end(), [](const Pair& l, const Pair& r) {
    return l.Key() < r.Key() || (l.Key() == r.Key() && l.depth < r.depth);
  });
  auto contains = [](const std::vector<Pair>& list, const Pair& p) {
    return std::binary_search(list.begin(), list.end(), p, KeyLess);
  };
  current_.clear();
  for (const Pair& p : seen_) {
    // Several manifolds of one pair: the deepest came first, any of them may be touching.
    if (!current_.empty() && current_.back().Key() == p.Key()) {
      current_.back().touching |= p.touching;
      continue;
    }
    current_.push_back(p);
  }
  // A pair starts only when touching, but once tracked it lasts as long as it is reported at all,
  // so a brief gap does not send an end and a new begin.
  std::erase_if(current_, [&](const Pair& p) { return !p.touching && !contains(tracked_, p); });
  seen_.clear();

  for (const Pair& p : tracked_) {
    if (contains(current_, p)) continue;
    ContactEvent e;
    e.type = p.trigger ? ContactEventType::kTriggerExit : ContactEventType::kContactEnd;
    e.bodyA = p.a;
    e.bodyB = p.b;
    e.userDataA = p.userDataA;
    e.userDataB = p.userDataB;
    events.push_back(e);
  }
  for (const Pair& p : current_) {
    if (contains(tracked_, p)) continue;
    ContactEvent e;
    e.type = p.trigger ? ContactEventType::kTriggerEnter : ContactEventType::kContactBegin;
    e.bodyA = p.a;
    e.bodyB = p.b;
    e.userDataA = p.userDataA;
    e.userDataB = p.userDataB;
    e.point = p.point;
    e.normal = p.normal;
    events.push_back(e);
  }
  // The new list is still sorted, as the next call's searches require.
  tracked_.swap(current_);
}

}  // namespace engine
