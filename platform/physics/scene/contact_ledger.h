// Which pairs of stage colliders touch, and the enter and exit calls owed to their objects. Used by
// ScenePhysics; the rules it keeps are the ones written in scene_physics.h.
//
// A pair is two colliders of one space (the 3D world, or the interface's screen) and a kind
// (contact, or trigger when either side is one). During a physics step the sources report what
// they saw (Begin, End, or the whole touching set of a space); TakeCalls then hands over the calls
// of the step: every exit first, then every enter, each sorted by pair. A pair that ends and begins
// again within one step (its body was rebuilt for a new size) says nothing. A collider that leaves
// the simulation (Drop) ends its pairs at once; their exits wait for the next TakeCalls.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

class ContactLedger {
 public:
  enum class Space : uint8_t { kWorld, kInterface };

  // One collider: an id unique within its space while the collider is simulated, and its object.
  struct Side {
    uint64_t id = 0;
    GameObject* object = nullptr;
    std::weak_ptr<const void> alive;  // the object's life token
  };
  struct Key {
    Space space = Space::kWorld;
    uint64_t lo = 0, hi = 0;  // the two side ids, lo < hi
    bool trigger = false;
    auto operator<=>(const Key&) const = default;
  };
  struct Call {
    bool enter = false;
    Key key;
    Side a, b;  // a has id key.lo
  };

  // A pair started touching (nothing if it already does).
  void Begin(Space space, bool trigger, const Side& a, const Side& b);
  // A pair stopped touching (nothing if it did not).
  void End(Space space, bool trigger, uint64_t a, uint64_t b);
  // The pairs of `space` touching now; the pairs of that space not listed end.
  struct Touch {
    bool trigger = false;
    Side a, b;
  };
  void SetTouching(Space space, const std::vector<Touch>& touching);
  // A collider left the simulation: its pairs end now. With tell, their exits are owed; without
  // (its object is being destroyed), they go unsaid.
  void Drop(Space space, uint64_t side, bool tell);
  // Forgets every pair without a word.
  void Clear();

  // The calls owed since the last TakeCalls, in delivery order.
  std::vector<Call> TakeCalls();

  std::size_t PairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    Key key;
    Side a, b;
  };
  struct Ended {
    Pair pair;
    bool mayResume;  // ended by End: a Begin in the same step takes it back
  };
  static Key MakeKey(Space space, bool trigger, uint64_t x, uint64_t y);
  std::vector<Pair>::iterator FindPair(const Key& key);
  void Add(const Key& key, const Side& a, const Side& b);
  void Finish(std::vector<Pair>::iterator it, bool mayResume);

  std::vector<Pair> pairs_;  // touching now, sorted by key
  std::vector<Ended> ended_;
  std::vector<Key> begun_;
};

}  // namespace engine
