/*
 * Translates interface components into the plain structs the renderer takes, reading only its
 * arguments and keeping no state. An image becomes a quad in ImageQuad, with its fill settings
 * mapped by MethodOf and OriginOf. A label becomes a style in TextStyleOf; once text is laid out,
 * CaretRect needs both that layout and the style, whose alignment places the caret in an empty
 * field.
 */
#include "platform/present/interface_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine::present {
namespace {

// Image::fillOrigin: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
// 1 right, 2 top, 3 left. Anything else starts where 0 does.
gfx::FillOrigin OriginOf(const ui::Image& image) {
  using O = gfx::FillOrigin;
  switch (image.fillMethod) {
    case ui::FillMethod::Horizontal:
      return image.fillOrigin == 1 ? O::kRight : O::kLeft;
    case ui::FillMethod::Vertical:
      return image.fillOrigin == 1 ? O::kTop : O::kBottom;
    case ui::FillMethod::Radial360:
      switch (image.fillOrigin) {
        case 1:
          return O::kRight;
        case 2:
          return O::kTop;
        case 3:
          return O::kLeft;
        default:
          return O::kBottom;
      }
  }
  // Reached only when fillMethod holds a value outside the cases above; MethodOf answers the same
  // value with no fill.
  return O::kLeft;
}

gfx::FillMethod MethodOf(ui::FillMethod m) {
  switch (m) {
    case ui::FillMethod::Horizontal:
      return gfx::FillMethod::kHorizontal;
    case ui::FillMethod::Vertical:
      return gfx::FillMethod::kVertical;
    case ui::FillMethod::Radial360:
      return gfx::FillMethod::kRadial360;
  }
  return gfx::FillMethod::kNone;
}

}  // namespace

gfx::UIQuad ImageQuad(const ui::Image& image, const Rect& rect, Color color,
                      const gfx::Texture* texture, int tw, int th) {
  gfx::UIQuad q;
  q.rect = rect;
  q.color = color;
  const Sprite* sprite = image.sprite.get();
  // Without a sprite or a texture of known size the quad stays plain colour, and the divisions
  // below never meet a zero size.
  if (texture && sprite && tw > 0 && th > 0) {
    q.texture = texture;
    const Rect& r = sprite->rect;
    // The region as shares of the texture: x 128 and width 64 in a 256-pixel picture give 0.5 and
    // 0.25. An empty sprite rect leaves the quad's default uv.
    if (r.width > 0 && r.height > 0) q.uv = {r.x / tw, r.y / th, r.width / tw, r.height / th};
    if (image.type == ui::ImageType::Sliced) {
      // Sprite borders: left, bottom, right, top.
      q.slice = {sprite->border[0], sprite->border[3], sprite->border[2], sprite->border[1]};
      // Borders keep their pixel size at 100 pixels per unit, the canvas's own scale.
      q.slice_scale = sprite->pixelsPerUnit > 0 ? 100.0f / sprite->pixelsPerUnit : 1.0f;
    }
  }
  // Outside the texture test, so a plain coloured bar can be partly filled too.
  if (image.type == ui::ImageType::Filled) {
    q.fill = MethodOf(image.fillMethod);
    q.fill_origin = OriginOf(image);
    q.clockwise = image.fillClockwise;
    q.fill_amount = image.DrawnFillAmount();
  }
  return q;
}

gfx::TextStyle TextStyleOf(const ui::Text& text, float alpha, float scale) {
  gfx::TextStyle s;
  // A negative, zero or non-finite scale becomes 0, which also zeroes the text size, outline width
  // and shadow offset.
  const float k = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
  s.size = std::max(0.0f, static_cast<float>(text.fontSize)) * k;
  const float a = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
  s.color = text.color;
  // Has to come before the outline and shadow, which multiply by this result: text alpha 0.5 under
  // a fade of 0.5 leaves 0.25 for both to take on.
  s.color.a *= a;
  const float ax = ui::AnchorX(text.alignment), ay = ui::AnchorY(text.alignment);
  // Bands split at 0.25 and 0.75 spare an exact comparison of floats.
  s.align = ax < 0.25f   ? gfx::HAlign::kLeft
            : ax < 0.75f ? gfx::HAlign::kCenter
                         : gfx::HAlign::kRight;
  s.valign = ay < 0.25f   ? gfx::VAlign::kTop
             : ay < 0.75f ? gfx::VAlign::kMiddle
                          : gfx::VAlign::kBottom;
  s.wrap = text.wrap;
  s.shrink_to_fit = text.shrinkToFit;
  s.line_spacing = text.lineSpacing > 0 ? text.lineSpacing : 1.0f;
  if (text.outlineWidth > 0) {
    s.outline_width = text.outlineWidth * k;
    s.outline_color = text.outlineColor;
    s.outline_color.a *= s.color.a;  // a fading label takes its outline along
  }
  if (text.shadow) {
    s.shadow_offset = {text.shadowOffset.x * k, -text.shadowOffset.y * k};  // canvas y is up
    s.shadow_color = text.shadowColor;
    s.shadow_color.a *= s.color.a;
  }
  return s;
}

Rect CaretRect(const gfx::TextLayout& layout, const Rect& rect, const gfx::TextStyle& style,
               float lineHeight) {
  const float h = lineHeight * 0.9f;
  // 6% of the text size, but at least 2 so that it stays visible in small text: size 50 gives 3,
  // size 20 gives 2.
  const float w = std::max(2.0f, style.size * 0.06f);
  float x, cy;
  if (layout.quads.empty()) {
    x = style.align == gfx::HAlign::kLeft     ? rect.x
        : style.align == gfx::HAlign::kCenter ? rect.x + rect.width * 0.5f
                                              : rect.x + rect.width - w;
    cy = style.valign == gfx::VAlign::kTop      ? rect.y + lineHeight * 0.5f
         : style.valign == gfx::VAlign::kMiddle ? rect.y + rect.height * 0.5f
                                                : rect.y + rect.height - lineHeight * 0.5f;
  } else if (layout.line_count <= 1) {
    // The block's right edge counts trailing spaces, which have no quads.
    x = layout.bounds.x + layout.bounds.width;
    cy = layout.bounds.y + layout.bounds.height * 0.5f;
  } else {
    // With several lines the block's right edge may belong to a longer line than the last, so the
    // caret follows the last quad instead.
    const gfx::TextQuad& last = layout.quads.back();
    x = last.rect.x + last.rect.width;
    cy = last.rect.y + last.rect.height * 0.5f;
  }
  // Until here x is where the text ends and cy the caret's middle; half a caret width is left as a
  // gap.
  return {x + w * 0.5f, cy - h * 0.5f, w, h};
}

}  // namespace engine::present
