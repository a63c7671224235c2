#include "stage/hand_tutorial.h"

#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

void HandTutorial::Start() {
  engine::GameObject* self = gameObject();
  engine::animate::Scale(self, 1.1f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
  // The whole object goes with its pulse (its tweens end with it).
  engine::Engine* game = &self->engine();
  engine::animate::Value(0.0f, 1.0f, destroyDelay, [](float) {}, this).OnComplete([game, self] {
    game->Destroy(self);
  });
}

void HandTutorial::Reflect(engine::TypeBuilder<HandTutorial>& t) {
  t.Field("destroyDelay", &HandTutorial::destroyDelay);
}
