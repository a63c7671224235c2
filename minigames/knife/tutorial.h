// The swipe hint of the first levels: the hand swipes right and left twice (0.8 s each way, from
// where it stands), then the hint removes itself. Past the first cycle of levels it removes itself
// at once.
#pragma once

#include "stage/swipe_hint.h"

namespace Knife {

class Tutorial : public stage::SwipeHint {
 public:
  static constexpr float kSwipe = 150;     // reference pixels each way
  static constexpr float kSeconds = 0.8f;  // one way

  void Awake() override;
  void Start() override;
  void MoveHand();

  static void Reflect(engine::TypeBuilder<Tutorial>& t);
};

}  // namespace Knife
