// The first levels' swipe demonstration on the tutorial overlay: the hand slides down 150 units
// and comes back, slides up and comes back, twice (about 4 s), then the overlay goes. From the
// stored level 5 on it goes at once and shows nothing (stage/swipe_tutorial.h).
#pragma once

#include "stage/swipe_tutorial.h"

namespace Guitar {

class Tutorial final : public stage::SwipeTutorial {
 public:
  Tutorial();

  static void Reflect(engine::TypeBuilder<Tutorial>& t);
};

}  // namespace Guitar
