// Dance as a module of the game: its components, its pictures, sounds and moves, its automatic
// player.
#include "minigames/dance/character.h"
#include "minigames/dance/circle.h"
#include "minigames/dance/dance_art.h"
#include "minigames/dance/dance_bot.h"
#include "minigames/dance/direction.h"
#include "minigames/dance/game_manager.h"
#include "minigames/dance/mouse_control.h"
#include "minigames/dance/streak.h"
#include "minigames/dance/tutorial.h"
#include "stage/performance_reflect.h"

namespace Dance {

extern const stage::MiniGameModule kModule = {
    .name = "Dance",
    .registerTypes =
        [](engine::TypeRegistry& types) {
          stage::RegisterPerformance<GameManager>(types);
          types.Add<Direction>("Dance.Direction");
          types.Add<Circle>("Dance.Circle");
          types.Add<MouseControl>("Dance.MouseControl");
          types.Add<Tutorial>("Dance.Tutorial");
          types.Add<Streak>("Dance.Streak");
        },
    .registerAssets = &RegisterDanceArt,
    .makeBot = &DanceBot::Make,
};

}  // namespace Dance
