// How a mesh surface looks. Lit surfaces get the soft cartoon shading; unlit ones show their
// colour as is (screens, glow cards, the sky).
#pragma once

#include "platform/core/math.h"

namespace engine::gfx {

class Texture;

enum class BlendMode { kAlpha, kAdditive };

struct Material {
  Color color = Color::White();      // multiplies the texture and the vertex colours
  const Texture* texture = nullptr;  // null: plain colour
  bool lit = true;
  bool transparent = false;  // blended over what is behind, no depth write
  bool double_sided = false;
  float rim = 1.0f;                 // scales the scene's rim light on this surface
  Color emissive = Color::Clear();  // added after lighting (rgb * a)
};

}  // namespace engine::gfx
