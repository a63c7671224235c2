/*
 * Turns an image's settings into what is drawn: the fill amount clamped to range, and the rect
 * left once the sprite's aspect is kept.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/reflect.h"

namespace engine::ui {

float Image::DrawnFillAmount() const {
  // Tested first because std::clamp would pass NaN through.
  if (std::isnan(fillAmount)) return 0.0f;
  return std::clamp(fillAmount, 0.0f, 1.0f);
}

Rect Image::DrawRect() const {
  return FitRect(ScreenRect());
}

Rect Image::FitRect(Rect r) const {
  // Empty sizes leave here, so neither height divided by below is zero.
  if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 ||
      type == ImageType::Sliced || r.width <= 0 || r.height <= 0)
    return r;
  float aspect = sprite->rect.width / sprite->rect.height;
  float w = r.width, h = r.height;
  // A square sprite in a 200x100 rect: 2 > 1, so w becomes 100 and the picture starts 50 in from
  // the left.
  if (w / h > aspect)
    w = h * aspect;
  else
    h = w / aspect;
  return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect)
      .Method("SetFillAmount", &Image::SetFillAmount)
      .Method("SetSprite", &Image::SetSprite);
}

}  // namespace engine::ui
