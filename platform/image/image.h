// In-memory pictures: the profile photo, renderer screenshots and golden images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// 8-bit pixels, rows top to bottom, no padding between rows.
struct Image {
  int width = 0, height = 0, channels = 0;  // channels: 3 (RGB) or 4 (RGBA)
  std::vector<uint8_t> pixels;              // width * height * channels

  Image() = default;
  // A zero-filled image of the given size.
  Image(int w, int h, int c);

  bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
  // True when the sizes agree with each other and channels is 3 or 4. Encoders refuse anything
  // else.
  bool IsValid() const;
  size_t RowBytes() const { return static_cast<size_t>(width) * static_cast<size_t>(channels); }
  uint8_t* Row(int y) { return pixels.data() + RowBytes() * static_cast<size_t>(y); }
  const uint8_t* Row(int y) const { return pixels.data() + RowBytes() * static_cast<size_t>(y); }

  // GL reads pixels bottom row first; this turns them the right way up (in place).
  void FlipVertical();
  Image ToRGB() const;   // drops alpha; a copy if already RGB
  Image ToRGBA() const;  // alpha 255; a copy if already RGBA
};

// For golden-image tests. A pixel counts as mismatched when any channel differs by more than
// `tolerance` (0..255). A missing alpha channel compares as 255. Different sizes give
// sameSize=false, mismatchedFraction=1 and maxChannelDiff=255.
struct ImageDiff {
  double mismatchedFraction = 0.0;
  int maxChannelDiff = 0;
  bool sameSize = true;
};
ImageDiff CompareImages(const Image& a, const Image& b, int tolerance);

}  // namespace engine
