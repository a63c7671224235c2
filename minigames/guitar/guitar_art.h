// What Guitar brings of its own, made in code: the panel's fretboard, its string lines and the
// tutorial hand (pictures, each also a sprite of the same name), and the panel's answer sounds.
//
// Pictures: "guitar_fretboard" (860x250, a rosewood neck with frets and inlays, full colour),
// "guitar_string" (512x48, a white string with a soft glow, tinted by its image),
// "guitar_hand" (180x220, a pointing hand, full colour; the fingertip at the top middle).
// Sounds: "guitar_right" (a bright plucked rise), "guitar_wrong" (a sour, sagging twang).
#pragma once

namespace engine {
class Assets;
}

namespace Guitar {

void RegisterGuitarArt(engine::Assets& assets);

}  // namespace Guitar
