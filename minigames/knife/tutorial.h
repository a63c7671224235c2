// The swipe hint of the first levels: the hand swipes right and left twice (0.8 s each way, from
// where it stands), then the hint removes itself; past the first cycle of levels (the stored
// level above the scene controller's ModCount) it removes itself at once (stage/swipe_tutorial.h).
#pragma once

#include "stage/swipe_tutorial.h"

namespace Knife {

class Tutorial final : public stage::SwipeTutorial {
 public:
  static constexpr float kSwipe = 150;     // reference pixels each way
  static constexpr float kSeconds = 0.8f;  // one way

  Tutorial();

  static void Reflect(engine::TypeBuilder<Tutorial>& t);

 protected:
  bool ShowsOn(int level) const override;
};

}  // namespace Knife
