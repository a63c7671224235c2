// What Bounce brings of its own beyond the shared art: the bounce indicator's badge, the landing
// marker, the miss sound and the performer's kick ("bounceKick", the clip of the "bounceBall"
// state). All made in code, when first used.
#pragma once

namespace engine {
class Assets;
}

namespace Bounce {

// Adds the pictures (sprites and textures "bounce_badge", "bounce_target"), the sound
// "bounce_miss" and the performer's pose clip "bounceKick".
void RegisterBounceArt(engine::Assets& assets);

}  // namespace Bounce
