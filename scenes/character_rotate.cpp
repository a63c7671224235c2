/*
 * Turns a character while the pointer drags, at most once per frame through OnDrag; ChangeRot can
 * also be called by name and has no such limit.
 */
#include "scenes/character_rotate.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"

void CharacterRotate::ChangeRot() {
  if (!character) return;
  const float dx = gameObject()->engine().input().GetAxis("Mouse X");
  character->transform().Rotate({0, 1, 0}, kDegreesPerUnit * dx);
}

void CharacterRotate::OnDrag(engine::ui::PointerData&) {
  const std::uint64_t frame = gameObject()->engine().frameCount();
  // The field starts at UINT64_MAX, so a drag in frame 0 is not taken for a repeat.
  if (frame == lastDragFrame_) return;
  lastDragFrame_ = frame;
  ChangeRot();
}

void CharacterRotate::Reflect(engine::TypeBuilder<CharacterRotate>& t) {
  t.Field("character", &CharacterRotate::character)
      .Method("ChangeRot", &CharacterRotate::ChangeRot);
}
