// Piano as a module of the game: its components, its pictures, sounds and poses, and its automatic
// player.
#include "minigames/piano/character.h"
#include "minigames/piano/game_manager.h"
#include "minigames/piano/hand_tutorial.h"
#include "minigames/piano/mouse_hand.h"
#include "minigames/piano/piano_art.h"
#include "minigames/piano/piano_bot.h"
#include "minigames/piano/piano_key.h"
#include "minigames/piano/piano_key_manager.h"
#include "stage/performance_reflect.h"

namespace Piano {

extern const stage::MiniGameModule kModule = {
    .name = "Piano",
    .registerTypes =
        [](engine::TypeRegistry& types) {
          stage::RegisterPerformance<GameManager>(types);
          types.Add<PianoKeyManager>("Piano.PianoKeyManager");
          types.Add<PianoKey>("Piano.PianoKey");
          types.Add<HandTutorial>("Piano.HandTutorial");
          types.Add<MouseHand>("MouseHand");
        },
    .registerAssets = &RegisterPianoArt,
    .makeBot = &PianoBot::Make,
};

}  // namespace Piano
