#include "scenes/level_button.h"

#include "platform/animate/animate.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/main_manager.h"

void LevelButton::GoScene() {
  if (isAvailable) {
    if (MainManager::instance) MainManager::instance->GoScene();
    return;
  }
  // A done or locked level refuses with a bounce; a beat still running ends first so the icon
  // comes back to its own size.
  engine::animate::KillTweens(gameObject(), true);
  engine::animate::Scale(gameObject(), 1.15f, 0.1f)
      .SetEase(engine::Ease::OutQuad)
      .SetLoops(2, engine::LoopType::Yoyo);
}

void LevelButton::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (Image) Image->sprite = std::move(sprite);
}

void LevelButton::Reflect(engine::TypeBuilder<LevelButton>& t) {
  t.Field("isAvailable", &LevelButton::isAvailable)
      .Field("Image", &LevelButton::Image)
      .Field("label", &LevelButton::label)
      .Field("glow", &LevelButton::glow)
      .Method("GoScene", &LevelButton::GoScene)
      .Method("SetSprite", &LevelButton::SetSprite);
}
