// Small marks shared by several pictures (a tick, a padlock, a person, a speaker ...), as signed
// distances so they can be filled, rimmed or cut out. Sizes are for scale 1 on a ~100 px badge.
#pragma once

#include "art/textures/paint.h"

namespace art::glyphs {

using paint::Canvas;
using paint::Rgba;
using paint::Vec2;

float CheckSdf(Vec2 p, Vec2 c, float scale);
float CrossSdf(Vec2 p, Vec2 c, float size, float thickness);
float PersonSdf(Vec2 p, Vec2 c, float scale);
float SpeakerSdf(Vec2 p, Vec2 c, float scale);
float PadlockBodySdf(Vec2 p, Vec2 c, float scale);
float PadlockShackleSdf(Vec2 p, Vec2 c, float scale);
// A chunky arrow pointing right, centred on c, about `size` long.
float ArrowSdf(Vec2 p, Vec2 c, float size);

void Check(Canvas& canvas, Vec2 c, float scale, Rgba colour);
void LockMark(Canvas& canvas, Vec2 c, float scale, Rgba colour);

}  // namespace art::glyphs
