// Boxing's own pictures, mesh, sounds and pose, made in code and registered with the game's
// assets (the module's registerAssets):
//   sprites  "punch_button" (a round button with a glove, drawn white so the row tints it),
//            "pow_burst" (the comic burst where a fist lands)
//   mesh     "boxing_stand" (the gallows the bag hangs from; origin on the floor under the hook,
//            the hook 2.35 up, the post behind it)
//   sounds   "bag_punch" (a fist in the leather), "bag_smack" (the bag knocks the performer back),
//            "punch_right" and "punch_wrong" (the row's answer to a tap)
//   pose     "boxingGuard" (the performer bouncing on the toes, fists up, between punches)
#pragma once

namespace engine {
class Assets;
}

namespace Boxing {

void RegisterBoxingArt(engine::Assets& assets);

}  // namespace Boxing
