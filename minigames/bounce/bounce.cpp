#include "minigames/bounce/bounce.h"

#include "minigames/bounce/character.h"
#include "platform/animate/animate.h"
#include "platform/ui/image.h"
#include "platform/core/reflect.h"

namespace Bounce {

void Bounce::Click() {
  StartRoutine(HideNextFrame());
}

engine::Routine Bounce::HideNextFrame() {
  co_await engine::NextFrame();
  if (image) image->SetEnabled(false);
}

engine::Routine Bounce::Available(bool value, float delay) {
  // The sequence runs on the performer; the indicator may go in the meantime.
  const std::weak_ptr<const void> life = LifeToken();
  co_await engine::Wait(delay);
  if (life.expired() || !image) co_return;
  image->SetEnabled(value);
  if (!value) co_return;
  // Every kick pops the badge, shown already or not.
  engine::GameObject* badge = image->gameObject();
  engine::animate::KillTweens(badge, true);
  badge->transform().localScale = {0.7f, 0.7f, 0.7f};
  engine::animate::Scale(badge, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void Bounce::Reflect(engine::TypeBuilder<Bounce>& t) {
  t.Field("Character", &Bounce::character).Field("image", &Bounce::image).Method("Click", &Bounce::Click);
}

}  // namespace Bounce
