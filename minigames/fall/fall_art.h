// Fall's own pictures, meshes, sounds and pose clips (registered by the module descriptor):
//   sprites  "air_streak"  a rising wisp of air, white, 32x256, drawn additively and tinted
//            "air_column"  the fan's glow: a column of light, brightest at the fan (pivot at the
//                          bottom), 128x256
//            "wind_arrow"  a gust's arrow pointing right (+X), white with a violet rim, 256x128
//            "edge_mark"   a stream edge: a dashed upright line with a soft glow, 64x256
//   meshes   "crash_mat"   floor under the middle; 1.6 wide (X), 0.66 high, 1.8 deep
//   sounds   "fan_wind"    the fan's air, a seamless loop
//            "fall_drop"   a slide whistle dropping, as the performer falls
//            "mat_thump"   the landing on the mat
//            "lift_rush"   air rushing up, as the performer is lifted back
//   poses    "fallDown"    tumbling down onto the mat and sitting there, dazed (1 s)
//            "loseSeated"  the same fall, then slumped on the mat shaking the head (2.5 s)
#pragma once

namespace engine {
class Assets;
}

namespace Fall {

void RegisterFallArt(engine::Assets& assets);

}  // namespace Fall
