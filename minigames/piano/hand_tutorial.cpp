/*
 * Runs one endless scale tween on its object, every other loop backwards, so the size never jumps.
 */
#include "minigames/piano/hand_tutorial.h"

#include "platform/animate/animate.h"

namespace Piano {

void HandTutorial::Start() {
  engine::animate::Scale(gameObject(), 1.05f, 0.3f)
      .SetEase(engine::Ease::InBack)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void HandTutorial::Reflect(engine::TypeBuilder<HandTutorial>&) {}

}  // namespace Piano
