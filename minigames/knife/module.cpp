// Knife as a module of the game: its components, its pictures and sounds, its automatic player.
#include "minigames/knife/character.h"
#include "minigames/knife/game_manager.h"
#include "minigames/knife/knife_art.h"
#include "minigames/knife/knife_bot.h"
#include "minigames/knife/knife_canvas.h"
#include "minigames/knife/knife_prefab.h"
#include "minigames/knife/mouse_control.h"
#include "minigames/knife/target.h"
#include "minigames/knife/tutorial.h"
#include "platform/core/reflect.h"
#include "stage/performance_reflect.h"

namespace Knife {

// Without extern, a const at namespace scope has internal linkage, and other translation units
// could not link to kModule.
extern const stage::MiniGameModule kModule = {
    .name = "Knife",
    .registerTypes =
        [](engine::TypeRegistry& types) {
          // The game manager goes through the stage's own registration helper; the other
          // components are added directly under the names given.
          stage::RegisterPerformance<GameManager>(types);
          types.Add<KnifePrefab>("Knife.KnifePrefab");
          types.Add<MouseControl>("Knife.MouseControl");
          types.Add<Tutorial>("Knife.Tutorial");
          // These three classes live outside the namespace, hence the leading :: and the names
          // without a Knife prefix.
          types.Add<::Target>("Target");
          types.Add<::Aim>("Aim");
          types.Add<::KnifeCanvas>("KnifeCanvas");
        },
    .registerAssets = &RegisterKnifeArt,
    .makeBot = &KnifeBot::Make,
};

}  // namespace Knife
