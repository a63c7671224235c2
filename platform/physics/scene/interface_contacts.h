// The interface half of the stage physics: keeps the list of simulated interface colliders and,
// once per physics step, finds the pairs that overlap on screen (a sweep along x, then the exact
// shapes) and reports them to the contact ledger. Internal to ScenePhysics; the rules are in
// colliders_2d.h.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/overlap_2d.h"
#include "platform/physics/scene/contact_ledger.h"
#include "platform/physics/scene/slot_list.h"

namespace engine {

class Collider2D;
class GameObject;

class InterfaceContacts {
 public:
  explicit InterfaceContacts(ContactLedger& ledger) : ledger_(ledger) {}

  void Join(Collider2D& collider);
  // Its pairs end: with exits owed, unless its object is being destroyed.
  void Leave(const Collider2D& collider);
  void Step();
  void Clear();
  std::size_t Count() const { return byCollider_.size(); }

 private:
  struct Entry : ColliderRef<Collider2D> {
    bool used = false;
    uint32_t generation = 1;
  };
  // A collider placed on the screen this step.
  struct Placed {
    uint32_t index;
    Rect bounds;
    Shape2D shape;
  };
  void Remove(uint32_t index, bool tell);

  ContactLedger& ledger_;
  // The step's working lists, kept so a step allocates nothing.
  std::vector<Placed> placed_;
  std::vector<ContactLedger::Touch> touching_;
  SlotList<Entry> entries_;
  std::unordered_map<const Collider2D*, uint32_t> byCollider_;
};

}  // namespace engine
