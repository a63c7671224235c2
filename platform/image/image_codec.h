// JPEG, PNG and PPM in memory. Decoders never abort on bad bytes: they return an error text
// instead.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image/image.h"

namespace engine {

// Larger pictures are refused before anything is allocated, so a forged header cannot
// make us try to allocate gigabytes.
inline constexpr int kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = int64_t{1} << 26;  // 64 Mpixel

struct DecodeResult {
  std::optional<Image> image;
  std::string error;  // set when image is empty, e.g. "JPEG: Premature end of JPEG file"
  bool ok() const { return image.has_value(); }
};

// Picks the decoder from the magic bytes (JPEG, PNG or binary PPM).
DecodeResult DecodeImage(std::span<const uint8_t> bytes);
// RGB output (grey is expanded). Strict: a truncated or damaged stream is an error, never a
// half-grey picture.
DecodeResult DecodeJpeg(std::span<const uint8_t> bytes);
// RGB, or RGBA when the file has alpha or a transparent colour. 16-bit samples are cut to 8.
DecodeResult DecodePng(std::span<const uint8_t> bytes);
// Binary "P6" with maxval 255, as written by PpmHeader() + EncodeRawRgb(image, false).
DecodeResult DecodePpm(std::span<const uint8_t> bytes);

// The encoders take RGB or RGBA and return an empty vector (and set *error) for an invalid image.
// JPEG drops alpha; quality is clamped to 1..100.
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality, std::string* error = nullptr);
std::vector<uint8_t> EncodePng(const Image& image, std::string* error = nullptr);
// 3 bytes a pixel, alpha dropped; bottomRowFirst for tools that expect GL's row order.
std::vector<uint8_t> EncodeRawRgb(const Image& image, bool bottomRowFirst);
// "P6\n{w} {h}\n255\n"; followed by EncodeRawRgb(image, false) it makes a PPM file.
std::string PpmHeader(int width, int height);

}  // namespace engine
