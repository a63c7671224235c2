// Fall's own sounds ("fan_wind", "fall_drop", "mat_thump", "lift_rush"; see fall_art.h), made by
// the synth on first play and shared by every game of the process.
#pragma once

namespace engine {
class Assets;
}

namespace Fall {

void AddFallSounds(engine::Assets& assets);

}  // namespace Fall
