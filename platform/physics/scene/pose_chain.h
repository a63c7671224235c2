// The local poses of an object and of every parent up to the root, as they were when taken. A
// world pose is worked out from nothing else, so while the chain is the same bit for bit, a world
// pose worked out when it was taken still holds exactly: nothing has moved the object, neither game
// code nor a tween nor a parent. The stage physics uses it to leave bodies alone that did not move.
//
//   if (!chain.Same(t)) { chain.Take(t); position = t.TransformPoint(center); ... }
//
// Internal to the stage physics.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace engine {

// Equal bit for bit: -0 differs from 0, and a NaN equals the same NaN.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class PoseChain {
 public:
  // The transform and its parents hold what they held at the last Take (false before the first).
  bool Same(const Transform& t) const {
    std::size_t i = 0;
    for (const Transform* link = &t; link; link = Up(*link), ++i) {
      if (i == links_.size()) return false;
      const Link& l = links_[i];
      if (!SameBits(l.position, link->localPosition) ||
          !SameBits(l.rotation, link->localRotation) || !SameBits(l.scale, link->localScale))
        return false;
    }
    return i == links_.size();
  }

  void Take(const Transform& t) {
    links_.clear();
    for (const Transform* link = &t; link; link = Up(*link))
      links_.push_back({link->localPosition, link->localRotation, link->localScale});
  }

 private:
  static const Transform* Up(const Transform& t) {
    const GameObject* p = t.gameObject()->parent();
    return p ? &p->transform() : nullptr;
  }
  struct Link {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  std::vector<Link> links_;  // the object first; empty until taken
};

}  // namespace engine
