// Guitar as a module of the game: its components, its own pictures and sounds, its automatic
// player.
#include "minigames/guitar/arrow.h"
#include "minigames/guitar/character.h"
#include "minigames/guitar/game_manager.h"
#include "minigames/guitar/guitar_art.h"
#include "minigames/guitar/guitar_bot.h"
#include "minigames/guitar/line_wire.h"
#include "minigames/guitar/mini_game.h"
#include "minigames/guitar/mouse_control.h"
#include "minigames/guitar/tutorial.h"
#include "stage/performance_reflect.h"

namespace Guitar {

// A namespace-scope const has internal linkage by default, so extern is what lets other source
// files link to this table.
extern const stage::MiniGameModule kModule = {
    .name = "Guitar",
    .registerTypes =
        [](engine::TypeRegistry& types) {
          stage::RegisterPerformance<GameManager>(types);
          // Each registered name is a string written out apart from the C++ type, so renaming a
          // class leaves it unchanged; whatever looks the component up by that string depends on
          // it staying the same.
          types.Add<MiniGame>("Guitar.MiniGame");
          types.Add<Arrow>("Guitar.Arrow");
          types.Add<LineWire>("Guitar.LineWire");
          types.Add<MouseControl>("Guitar.MouseControl");
          types.Add<Tutorial>("Guitar.Tutorial");
        },
    .registerAssets = &RegisterGuitarArt,
    .makeBot = &GuitarBot::Make,
};

}  // namespace Guitar
