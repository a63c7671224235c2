// The first levels' swipe demonstration on the tutorial overlay: the hand slides down 150 units
// and comes back, slides up and comes back, twice (about 4 s), then the overlay goes. From the
// stored level 5 on it goes at once and shows nothing.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace Guitar {

class Tutorial final : public engine::Component {
 public:
  engine::GameObject* hand = nullptr;

  void Awake() override;
  void Start() override;
  void MoveHand();
  // Stops the hand and removes the overlay.
  void Destroy();

  static void Reflect(engine::TypeBuilder<Tutorial>& t);

 private:
  void Slide(float by, bool last);
  void PutBack();

  engine::Vec3 firstPos;  // the hand's own place (its anchored position)
  std::uint8_t repeatCount = 0;  // demonstrations started
  bool gone_ = false;
};

}  // namespace Guitar
