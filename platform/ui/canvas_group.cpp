/*
 * Folds the canvas groups on an object and its ancestors into one alpha or one interactable
 * answer. Both walks climb from the object, pass over disabled groups and stop after an enabled
 * group that ignores its parents.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

namespace engine::ui {

float GroupAlpha(const GameObject* object) {
  float a = 1.0f;
  for (const GameObject* o = object; o; o = o->parent()) {
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    a *= std::clamp(g->alpha, 0.0f, 1.0f);
    // Tested after the group's own alpha is multiplied in: 0.5 below 0.5 gives 0.25, or 0.5 when
    // the lower group ignores its parents.
    if (g->ignoreParentGroups) break;
  }
  return a;
}

bool GroupsInteractable(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
      .Method("SetAlpha", &CanvasGroup::SetAlpha)
      .Method("SetInteractable", &CanvasGroup::SetInteractable)
      .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

}  // namespace engine::ui
