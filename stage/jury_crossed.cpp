/*
 * Colours a seat's cross and sets off its pulse, the screen flash and the buzzer; a missing image,
 * flash or sound manager is skipped and the rest still runs.
 */
#include "stage/jury_crossed.h"

#include "platform/animate/animate.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "stage/alert_image.h"
#include "stage/sound_manager.h"

void JuryCrossed::SetColor(engine::Color color) {
  if (Image) Image->color = color;
  // Two yoyo loops of 0.5 s: up to 1.2 and back, 1 s in all.
  engine::animate::Scale(gameObject(), 1.2f, 0.5f)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::OutBack);
  if (AlertImage::instance) AlertImage::instance->Alert();
  if (SoundManager::instance) SoundManager::instance->PlayBuzzer();
}

void JuryCrossed::Reflect(engine::TypeBuilder<JuryCrossed>& t) {
  t.Field("Image", &JuryCrossed::Image).Method("SetColor", &JuryCrossed::SetColor);
}
