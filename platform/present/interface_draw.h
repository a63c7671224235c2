// How interface components become renderer calls: images as UI quads (sprite region, nine-slice,
// fills), labels as text styles, the caret of a focused field, and elements turned by their
// rotation. Pure arithmetic, so each mapping can be checked without a GPU.
#pragma once

#include <array>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/render/font.h"
#include "platform/render/ui_geometry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine::present {

// `texture` (null: plain colour) is the sprite's picture, `textureWidth/Height` its size in
// pixels. Sprite::rect counts from the picture's top-left pixel, like Image rows.
gfx::UIQuad ImageQuad(const ui::Image& image, const Rect& rect, Color color,
                      const gfx::Texture* texture, int textureWidth, int textureHeight);

// `alpha` is the canvas groups' fade; `scale` the element's on-screen scale (tweens pulse labels
// by scaling them).
gfx::TextStyle TextStyleOf(const ui::Text& text, float alpha, float scale);

// The caret after the last character of a laid-out field text (or where the first would go).
Rect CaretRect(const gfx::TextLayout& layout, const Rect& rect, const gfx::TextStyle& style,
               float lineHeight);

// Elements turned by their rotation are drawn at ui::TurnedCorners (shared with the interface
// colliders, so they meet where they are drawn).
using ui::TurnedCorners;

}  // namespace engine::present
