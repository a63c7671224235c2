// Dance's own pictures, sounds and moves, registered with the game's assets:
//   sprites "dance_arrow" (a chunky arrow pointing right, white with an ink outline, tinted by the
//   arrow's state), "dance_hand" (the tutorial's pointing hand), "dance_glow" (a soft round glow
//   over the hit circle), "dance_bulb" (a backing light's bulb with its halo, tinted by its state);
//   sounds "dance_right" (a bright two-note pluck) and "dance_wrong" (a dull falling thud);
//   the performer clip "danceGroove" (the first dance move: a bounce on the knees with claps).
#pragma once

namespace engine {
class Assets;
}

namespace Dance {

void RegisterDanceArt(engine::Assets& assets);

}  // namespace Dance
