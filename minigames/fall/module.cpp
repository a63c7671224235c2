// Fall as a module of the game: its components, its art and its automatic player.
#include "minigames/fall/air_stream.h"
#include "minigames/fall/character.h"
#include "minigames/fall/fall_art.h"
#include "minigames/fall/fall_bot.h"
#include "minigames/fall/fan_settings.h"
#include "minigames/fall/game_manager.h"
#include "stage/performance_reflect.h"

namespace Fall {

extern const stage::MiniGameModule kModule = {
    .name = "Fall",
    .registerTypes =
        [](engine::TypeRegistry& types) {
          stage::RegisterPerformance<GameManager>(types);
          types.Add<::FanSettings>("FanSettings");
          types.Add<AirStream>("Fall.AirStream");
        },
    .registerAssets = &RegisterFallArt,
    .makeBot = &FallBot::Make,
};

}  // namespace Fall
