// Every picture of the game by name: its size, how it is placed (pivot, nine-slice borders) and
// the painter that draws it. Painting happens only when a picture is first shown.
//
// Tint-friendly pictures are drawn white (with pale shading) so a colour set on the image gives
// the picture its colour: "white", "panel", "circle", "cross", "bar_back", "bar_fill", "button",
// "arrow_*", "hit_circle", "sparkle", "confetti", "shard", "light_cone". The others are drawn in
// full colour and look right with the image colour left white.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/core/math.h"
#include "platform/image/image.h"

namespace art {

struct PictureInfo {
  std::string_view name;
  int width = 0, height = 0;
  engine::Vec2 pivot{0.5f, 0.5f};
  float border[4] = {0, 0, 0, 0};  // nine-slice: left, bottom, right, top (pixels)
  std::shared_ptr<engine::Image> (*paint)() = nullptr;
};

// All pictures, in a stable order.
std::span<const PictureInfo> Pictures();
const PictureInfo* FindPicture(std::string_view name);
// Paints a picture now; null for an unknown name.
std::shared_ptr<engine::Image> PaintPicture(std::string_view name);

}  // namespace art
