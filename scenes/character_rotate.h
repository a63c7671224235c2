// Drag-to-turn of a displayed performer: a drag to the right turns it to the left.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"

class CharacterRotate : public engine::Component, public engine::ui::PointerHandler {
 public:
  static constexpr float kDegreesPerUnit = -4.0f;  // per unit of the "Mouse X" axis

  engine::GameObject* character = nullptr;

  // One drag step: turns `character` about its vertical axis by -4 x "Mouse X" of this frame.
  void ChangeRot();

  unsigned PointerKinds() const override { return engine::ui::kPointerDrag; }
  bool UsesDragThreshold() const override { return false; }
  // "Mouse X" is the movement of the whole frame, so several moves in one frame turn once.
  void OnDrag(engine::ui::PointerData&) override;

  static void Reflect(engine::TypeBuilder<CharacterRotate>& t);

 private:
  std::uint64_t lastDragFrame_ = UINT64_MAX;
};
