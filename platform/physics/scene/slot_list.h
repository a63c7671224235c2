// Slots that count how often they have been reused, so an id made of a slot's index and its
// generation names one tenant only: a stale id kept past a collider's removal finds nothing
// instead of its successor. `Entry` needs `bool used` and `uint32_t generation`. Internal to the
// stage physics (bodies' user data, contact sides).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"

namespace engine {

// What a slot holds on to: a collider component and its object, with their life tokens, so a
// step can tell that either has gone.
template <class C>
struct ColliderRef {
  C* collider = nullptr;
  std::weak_ptr<const void> colliderAlive;
  GameObject* object = nullptr;
  std::weak_ptr<const void> objectAlive;

  void Hold(C& c) {
    collider = &c;
    colliderAlive = c.LifeToken();
    object = c.gameObject();
    objectAlive = object->LifeToken();
  }
  // The component or its object has gone, or the object is being destroyed.
  bool Gone() const {
    return colliderAlive.expired() || objectAlive.expired() || object->destroyed();
  }
};

template <class Entry>
class SlotList {
 public:
  static constexpr uint64_t Id(uint32_t index, uint32_t generation) {
    return (static_cast<uint64_t>(generation) << 32) | index;
  }

  // A fresh entry, marked used; its index.
  uint32_t Take() {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(entries_.size());
      entries_.emplace_back();
    }
    entries_[index].used = true;
    return index;
  }
  // Resets the entry; the slot's next tenant gets a new generation.
  void Release(uint32_t index) {
    const uint32_t next = entries_[index].generation + 1 == 0 ? 1 : entries_[index].generation + 1;
    entries_[index] = Entry{};
    entries_[index].generation = next;
    free_.push_back(index);
  }
  uint64_t IdOf(uint32_t index) const { return Id(index, entries_[index].generation); }
  // The entry an id names, or null when that tenant has gone.
  Entry* Find(uint64_t id) {
    const auto index = static_cast<uint32_t>(id & 0xffffffffu);
    if (index >= entries_.size()) return nullptr;
    Entry& e = entries_[index];
    return e.used && e.generation == static_cast<uint32_t>(id >> 32) ? &e : nullptr;
  }

  Entry& operator[](uint32_t index) { return entries_[index]; }
  const Entry& operator[](uint32_t index) const { return entries_[index]; }
  uint32_t IndexOf(const Entry& e) const { return static_cast<uint32_t>(&e - entries_.data()); }
  uint32_t size() const { return static_cast<uint32_t>(entries_.size()); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
};

}  // namespace engine
