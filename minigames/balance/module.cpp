// Balance as a module of the game: its components and its automatic player.
#include "minigames/balance/balance_bot.h"
#include "minigames/balance/character.h"
#include "minigames/balance/game_manager.h"
#include "minigames/balance/glass.h"
#include "minigames/balance/glass_parent.h"
#include "minigames/balance/tray_glow.h"
#include "stage/performance_reflect.h"

namespace Balance {

extern const stage::MiniGameModule kModule = {
    .name = "Balance",
    .registerTypes =
        [](engine::TypeRegistry& types) {
          stage::RegisterPerformance<GameManager>(types);
          types.Add<GlassParent>("Balance.GlassParent");
          types.Add<Glass>("Balance.Glass");
          types.Add<TrayGlow>("Balance.TrayGlow");
        },
    .makeBot = &BalanceBot::Make,
};

}  // namespace Balance
