// A picture (or a plain colour when it has no sprite): whole, nine-sliced, or partly filled for
// bars, timers and round progress rings.
#pragma once

#include <memory>

#include "platform/core/assets.h"
#include "platform/ui/graphic.h"

namespace engine {

namespace ui {
enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
}  // namespace ui

template <>
struct EnumNames<ui::ImageType> {
  static constexpr const char* kNames[] = {"Simple", "Sliced", "Filled"};
};
template <>
struct EnumNames<ui::FillMethod> {
  static constexpr const char* kNames[] = {"Horizontal", "Vertical", "Radial360"};
};

namespace ui {

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;  // may be set out of range by tweens; drawn clamped
  bool preserveAspect = false;

  // fillAmount as drawn: 0..1 (NaN draws nothing).
  float DrawnFillAmount() const;
  // Where the picture goes on screen: the rect, or with preserveAspect the largest rect of the
  // sprite's shape centred inside it.
  Rect DrawRect() const;
  // The same for a given screen rect.
  Rect FitRect(Rect screenRect) const;

  void SetFillAmount(float f) { fillAmount = f; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
  static void Reflect(TypeBuilder<Image>& t);
};

}  // namespace ui
}  // namespace engine
