// Turns the touching pairs Bullet keeps after each step into begin and end events. Internal.
//
// A pair begins when it first touches and ends only when Bullet drops its last contact point (a few
// centimetres of separation), so a box settling on the floor, whose contact points jitter every
// step, still reports a single begin.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/physics/physics_types.h"

namespace engine {

class ContactTracker {
 public:
  struct Side {
    BodyId id;
    uint64_t userData = 0;
    bool trigger = false;
  };

  // One pair Bullet holds points for this step. `touching` says whether it counts as a new contact;
  // a pair already in contact goes on while it has points at all. depth is the deepest point's
  // distance (negative when overlapping); point and normal (from b toward a) belong to it.
  void Add(const Side& a, const Side& b, bool touching, float depth, Vec3 point, Vec3 normal);
  // Closes the step: appends the ends and exits, then the begins and enters, each sorted by pair.
  void Finish(std::vector<ContactEvent>& events);

 private:
  struct Pair {
    uint64_t lo = 0, hi = 0;  // packed ids, lo < hi; with `trigger` they make the key
    bool trigger = false;
    BodyId a, b;  // a is the body packed as lo
    uint64_t userDataA = 0, userDataB = 0;
    bool touching = false;
    float depth = 0;
    Vec3 point, normal;

    auto Key() const { return std::tie(lo, hi, trigger); }
  };
  static bool KeyLess(const Pair& l, const Pair& r) { return l.Key() < r.Key(); }

  std::vector<Pair> tracked_;  // in contact after the last step, sorted by key
  std::vector<Pair> seen_;     // gathered during this step
  std::vector<Pair> current_;
};

}  // namespace engine
