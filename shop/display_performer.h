// The performer on show in the shop and the pose studio: the shared performer alone, without a
// performance. It wears the equipped skin from the moment it is created and stands in the state
// its animator starts in until the shop plays a pose.
#pragma once

#include "stage/performer.h"

class DisplayPerformer final : public stage::PerformerBase {
 public:
  DisplayPerformer() = default;
  static void Reflect(engine::TypeBuilder<DisplayPerformer>& t);
};
