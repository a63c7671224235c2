// Fades and switches off a whole branch of the interface: alpha multiplies down the hierarchy,
// interactable=false makes buttons, sliders and fields below ignore the player,
// blocksRaycasts=false lets pointers pass through the branch to whatever is underneath.
#pragma once

#include "platform/core/component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Starts a new chain: groups above this one no longer apply.
  bool ignoreParentGroups = false;

  void SetAlpha(float a) { alpha = a; }
  void SetInteractable(bool on) { interactable = on; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }
  static void Reflect(TypeBuilder<CanvasGroup>& t);
};

// Product of the alphas of the enabled groups on the object and its ancestors, clamped to 0..1.
float GroupAlpha(const GameObject* object);
// False when an enabled group on the object or an ancestor is not interactable.
bool GroupsInteractable(const GameObject* object);

}  // namespace engine::ui
