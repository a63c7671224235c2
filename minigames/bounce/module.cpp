// Bounce as a module of the game: its components, its own art and its automatic player.
#include "minigames/bounce/ball.h"
#include "minigames/bounce/ball_parent.h"
#include "minigames/bounce/bounce.h"
#include "minigames/bounce/bounce_art.h"
#include "minigames/bounce/bounce_bot.h"
#include "minigames/bounce/character.h"
#include "minigames/bounce/game_manager.h"
#include "stage/performance_reflect.h"

namespace Bounce {

extern const stage::MiniGameModule kModule = {
    .name = "Bounce",
    .registerTypes =
        [](engine::TypeRegistry& types) {
          stage::RegisterPerformance<GameManager>(types);
          types.Add<Ball>("Bounce.Ball");
          types.Add<BallParent>("BallParent");
          types.Add<Bounce>("Bounce.Bounce");
        },
    .registerAssets = &RegisterBounceArt,
    .makeBot = &BounceBot::Make,
};

}  // namespace Bounce
