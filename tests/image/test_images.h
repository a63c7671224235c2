// Pictures made in code for the image tests and benchmark: no sample files to ship.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>

#include "platform/image/image.h"

namespace engine::testing {

// Smooth colour ramps, like a photo's sky; JPEG should reproduce them closely.
inline Image MakeGradient(int w, int h, int channels) {
  Image image(w, h, channels);
  for (int y = 0; y < h; ++y) {
    uint8_t* p = image.Row(y);
    for (int x = 0; x < w; ++x, p += channels) {
      p[0] = static_cast<uint8_t>(x * 255 / std::max(w - 1, 1));
      p[1] = static_cast<uint8_t>(y * 255 / std::max(h - 1, 1));
      p[2] = static_cast<uint8_t>(255 - (x + y) * 255 / std::max(w + h - 2, 1));
      if (channels == 4) p[3] = static_cast<uint8_t>((x * 7 + y * 3) & 0xFF);
    }
  }
  return image;
}

// Every byte independent: any off-by-one in row or channel handling shows up.
inline Image MakeNoise(int w, int h, int channels, uint32_t seed = 1) {
  Image image(w, h, channels);
  std::mt19937 rng(seed);
  for (uint8_t& v : image.pixels) v = static_cast<uint8_t>(rng() >> 24);
  return image;
}

}  // namespace engine::testing
