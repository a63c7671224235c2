// The soft round shadow a renderer that casts shadows leaves on the stage floor: centred under
// its mesh's footprint, about as wide, paling and spreading as the object rises. Pure arithmetic
// (the renderer draws it with Renderer::DrawBlobShadow).
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/render/mat4.h"

namespace engine::present {

struct FloorShadow {
  Vec3 centre;  // on the floor
  float radius = 0;
  float alpha = 0;  // of the shadow colour
};

// Objects this far above the floor cast nothing any more.
inline constexpr float kShadowFadeHeight = 4.0f;

// The shadow of a mesh with local bounds [boundsMin, boundsMax] placed by `world`, on the floor
// at height `floorY`; none for an object that lies under the floor, is too high above it, or has
// no size.
std::optional<FloorShadow> FloorShadowOf(const Mat4& world, Vec3 boundsMin, Vec3 boundsMax,
                                         float floorY);

}  // namespace engine::present
