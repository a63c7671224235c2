// Sing as a module of the game: its components, its own pictures and sounds, its automatic player.
#include "minigames/sing/character.h"
#include "minigames/sing/dancer.h"
#include "minigames/sing/game_manager.h"
#include "minigames/sing/nota.h"
#include "minigames/sing/sing_art.h"
#include "minigames/sing/sing_bot.h"
#include "minigames/sing/target.h"
#include "minigames/sing/target_manager.h"
#include "stage/performance_reflect.h"

namespace Sing {

extern const stage::MiniGameModule kModule = {
    .name = "Sing",
    .registerTypes =
        [](engine::TypeRegistry& types) {
          stage::RegisterPerformance<GameManager>(types);
          types.Add<TargetManager>("Sing.TargetManager");
          types.Add<Target>("Sing.Target");
          types.Add<Nota>("Sing.Nota");
          types.Add<Dancer>("Dancer");
        },
    .registerAssets = &RegisterSingArt,
    .makeBot = &SingBot::Make,
};

}  // namespace Sing
