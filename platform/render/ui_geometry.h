// Turns one UI quad (plain, nine-sliced, partly filled) into triangles in reference pixels.
// Pure arithmetic, so the shapes of fills and slices can be checked without a GPU.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace engine::gfx {

class Texture;

enum class FillMethod { kNone, kHorizontal, kVertical, kRadial360 };
// Where the filled part starts. Horizontal: kLeft or kRight. Vertical: kBottom or kTop.
// Radial: the side the sweep starts from (kTop is 12 o'clock).
enum class FillOrigin { kLeft, kRight, kBottom, kTop };

// Borders of a nine-slice picture in texture pixels; corners keep their size, edges stretch.
struct NineSlice {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

struct UIQuad {
  Rect rect;  // reference pixels, y down
  // Instead of rect: top-left, top-right, bottom-right, bottom-left (rotated or skewed quads).
  std::optional<std::array<Vec2, 4>> corners;
  Rect uv{0, 0, 1, 1};  // v = 0 is the top of the picture
  Color color = Color::White();
  const Texture* texture = nullptr;  // null: plain colour

  FillMethod fill = FillMethod::kNone;
  FillOrigin fill_origin = FillOrigin::kLeft;  // radial fills usually use kTop
  bool clockwise = true;                       // radial only
  float fill_amount = 1.0f;                    // 0..1

  NineSlice slice;
  float slice_scale = 1.0f;  // reference pixels per texture pixel of the borders
  bool additive = false;
};

struct UIVertex {
  Vec2 position;
  Vec2 uv;
  uint8_t color[4];
  uint8_t outline[4];
  // x: 0 plain texture, 1 distance-field glyph; y: outline edge; z: extra softness; w: unused.
  float params[4];
};

// Appends the quad's triangles (three vertices each). `texture_width/height` size the nine-slice
// borders; pass 1 when there is no texture.
void AppendUIQuad(const UIQuad& quad, int texture_width, int texture_height,
                  std::vector<UIVertex>* out);

void SetVertexColor(UIVertex* v, Color c);

}  // namespace engine::gfx
