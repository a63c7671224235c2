// Boxing as a module of the game: its components, its art and its automatic player.
#include "minigames/boxing/box_bag.h"
#include "minigames/boxing/boxing_art.h"
#include "minigames/boxing/boxing_bot.h"
#include "minigames/boxing/character.h"
#include "minigames/boxing/game_manager.h"
#include "minigames/boxing/kick_button.h"
#include "minigames/boxing/mini_game.h"
#include "stage/performance_reflect.h"

namespace Boxing {

extern const stage::MiniGameModule kModule = {
    .name = "Boxing",
    .registerTypes =
        [](engine::TypeRegistry& types) {
          stage::RegisterPerformance<GameManager>(types);
          types.Add<BoxBag>("Boxing.BoxBag");
          types.Add<MiniGame>("Boxing.MiniGame");
          types.Add<KickButton>("Boxing.KickButton");
        },
    .registerAssets = &RegisterBoxingArt,
    .makeBot = &BoxingBot::Make,
};

}  // namespace Boxing
