/*
 * Enters component classes in the type registry under string names, so that code can find them
 * without including their headers, as the user name window does with its registry lookup. The
 * progress and scene control types go in through their own functions.
 */
#include "scenes/scene_types.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "scenes/character_rotate.h"
#include "scenes/fps.h"
#include "scenes/game_sound.h"
#include "scenes/game_state_popup.h"
#include "scenes/level_button.h"
#include "scenes/main_manager.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"
#include "scenes/scene_link.h"
#include "scenes/username_popup.h"

void RegisterSceneTypes() {
  RegisterProgressTypes();
  RegisterSceneControlTypes();
  engine::TypeRegistry& r = engine::TypeRegistry::Get();
  r.Add<GameStatePopup>("GameStatePopup");
  r.Add<SceneLink>("SceneLink");
  r.Add<MainManager>("MainManager");
  r.Add<LevelButton>("LevelButton");
  r.Add<UsernamePopup>("UsernamePopup");
  r.Add<GameSound>("GameSound");
  r.Add<CharacterRotate>("CharacterRotate");
  r.Add<FPS>("FPS");
  // Statics outlive the components, so this callback puts them back by hand.
  engine::RegisterStaticReset([] {
    MainManager::instance = nullptr;
    GameSound::musicOn = 1;
  });
}
