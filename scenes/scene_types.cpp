#include "scenes/scene_types.h"

#include "platform/core/engine.h"
#include "scenes/game_state_popup.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"
#include "scenes/scene_link.h"

void RegisterSceneTypes() {
  RegisterProgressTypes();
  RegisterSceneControlTypes();
  engine::TypeRegistry::Get().Add<GameStatePopup>("GameStatePopup");
  engine::TypeRegistry::Get().Add<SceneLink>("SceneLink");
}
