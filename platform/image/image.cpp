/*
 * Keeps pixel buffers consistent with their sizes, converts between RGB and RGBA, and measures how
 * far two pictures differ. The methods rest on one validity check: flipping does nothing to an
 * inconsistent image, the conversions hand back a plain copy of it, and the comparison reads
 * pixels only once both sides have passed.
 */
#include "platform/image/image.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

// Negative sizes count as 0 for the buffer, so they cannot wrap to a huge size_t. The fields still
// hold the negative values, which IsValid() refuses.
Image::Image(int w, int h, int c)
    : width(w),
      height(h),
      channels(c),
      pixels(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) *
             static_cast<size_t>(std::max(c, 0))) {}

bool Image::IsValid() const {
  return width > 0 && height > 0 && (channels == 3 || channels == 4) &&
         pixels.size() == RowBytes() * static_cast<size_t>(height);
}

void Image::FlipVertical() {
  if (!IsValid()) return;
  const size_t row = RowBytes();
  // The two indices meet in the middle: with height 5, rows 0 and 4 swap, then 1 and 3, and row 2
  // stays put.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(Row(top), Row(top) + row, Row(bottom));
  }
}

Image Image::ToRGB() const {
  if (channels != 4 || !IsValid()) return *this;
  Image out(width, height, 3);
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  const uint8_t* src = pixels.data();
  uint8_t* dst = out.pixels.data();
  for (size_t i = 0; i < count; ++i, src += 4, dst += 3) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
  }
  return out;
}

Image Image::ToRGBA() const {
  if (channels != 3 || !IsValid()) return *this;
  Image out(width, height, 4);
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  const uint8_t* src = pixels.data();
  uint8_t* dst = out.pixels.data();
  for (size_t i = 0; i < count; ++i, src += 3, dst += 4) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
    dst[3] = 255;
  }
  return out;
}

ImageDiff CompareImages(const Image& a, const Image& b, int tolerance) {
  // Channel counts may differ, but a valid image against an invalid one is reported as a full
  // mismatch.
  if (a.width != b.width || a.height != b.height || !a.IsValid() != !b.IsValid()) {
    return {1.0, 255, false};
  }
  if (!a.IsValid()) return {};  // both empty
  const size_t count = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
  const uint8_t* pa = a.pixels.data();
  const uint8_t* pb = b.pixels.data();
  size_t mismatched = 0;
  int maxDiff = 0;
  for (size_t i = 0; i < count; ++i, pa += a.channels, pb += b.channels) {
    int pixelDiff = 0;
    // An RGB pixel against an RGBA one with alpha 250 therefore differs by at least 5.
    for (int c = 0; c < 4; ++c) {
      const int va = c < a.channels ? pa[c] : 255;
      const int vb = c < b.channels ? pb[c] : 255;
      pixelDiff = std::max(pixelDiff, std::abs(va - vb));
    }
    maxDiff = std::max(maxDiff, pixelDiff);
    if (pixelDiff > tolerance) ++mismatched;
  }
  return {static_cast<double>(mismatched) / static_cast<double>(count), maxDiff, true};
}

}  // namespace engine
