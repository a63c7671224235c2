/*
 * Holds interface colliders in reusable slots and finds the pairs that overlap on screen. Join and
 * Leave change the slot list and the pointer map together, so a collider has at most one slot.
 * Step drops entries that are gone, collects the screen bounds of the rest, sorts them by left
 * edge and hands the full list of touching pairs to the ledger, which knows a collider by its
 * slot's id.
 */
#include "platform/physics/scene/interface_contacts.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/scene/colliders_2d.h"

namespace engine {
namespace {

constexpr auto kSpace = ContactLedger::Space::kInterface;

bool Finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
         std::isfinite(r.height);
}

}  // namespace

void InterfaceContacts::Join(Collider2D& collider) {
  if (byCollider_.contains(&collider)) return;
  const uint32_t index = entries_.Take();
  entries_[index].Hold(collider);
  byCollider_[&collider] = index;
}

void InterfaceContacts::Leave(const Collider2D& collider) {
  auto it = byCollider_.find(&collider);
  if (it == byCollider_.end()) return;
  // The life token is tested before e.object is followed, since the object may no longer exist.
  const Entry& e = entries_[it->second];
  Remove(it->second, !e.objectAlive.expired() && !e.object->destroyed());
}

void InterfaceContacts::Remove(uint32_t index, bool tell) {
  Entry& e = entries_[index];
  if (!e.used) return;
  // The slot is released last: the ledger call needs its id and the erase needs its collider
  // pointer.
  ledger_.Drop(kSpace, entries_.IdOf(index), tell);
  byCollider_.erase(e.collider);
  entries_.Release(index);
}

void InterfaceContacts::Clear() {
  for (uint32_t i = 0; i < entries_.size(); ++i) Remove(i, false);
}

void InterfaceContacts::Step() {
  std::vector<Placed>& placed = placed_;
  placed.clear();
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.used) continue;
    if (e.Gone()) {
      Remove(i, false);
      continue;
    }
    std::optional<Shape2D> shape = e.collider->ScreenShape();
    // A collider without a shape or with non-finite bounds keeps its slot but joins no pair this
    // step. A NaN left edge would also break the ordering the sort relies on.
    if (!shape) continue;
    const Rect bounds = Bounds(*shape);
    if (!Finite(bounds)) continue;
    placed.push_back({i, bounds, *shape});
  }
  // Sweep along x: only shapes whose spans overlap on x are compared.
  std::sort(placed.begin(), placed.end(), [](const Placed& l, const Placed& r) {
    // Equal left edges fall back to the slot index, so the order is repeatable.
    return l.bounds.x < r.bounds.x || (l.bounds.x == r.bounds.x && l.index < r.index);
  });
  std::vector<ContactLedger::Touch>& touching = touching_;
  touching.clear();
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& a = placed[i];
    const float right = a.bounds.x + a.bounds.width;
    // Sorted left edges let the first shape too far right end the inner loop. With a spanning 0 to
    // 10, a shape starting at 10 fails 10 < 10, so touching edges do not count.
    for (size_t j = i + 1; j < placed.size() && placed[j].bounds.x < right; ++j) {
      const Placed& b = placed[j];
      if (b.bounds.y >= a.bounds.y + a.bounds.height || a.bounds.y >= b.bounds.y + b.bounds.height)
        continue;
      const Entry& ea = entries_[a.index];
      const Entry& eb = entries_[b.index];
      if (ea.object == eb.object || !Overlap(a.shape, b.shape)) continue;
      touching.push_back({ea.collider->isTrigger || eb.collider->isTrigger,
                          {entries_.IdOf(a.index), ea.object, ea.objectAlive},
                          {entries_.IdOf(b.index), eb.object, eb.objectAlive}});
    }
  }
  ledger_.SetTouching(kSpace, touching);
  touching.clear();  // holds no life tokens between steps
}

}  // namespace engine
