// Raw RGB and PPM (the photo's uncompressed alternatives), and picking a decoder from magic bytes.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>

#include "platform/image/image_codec.h"

namespace engine {
namespace {

// The size test comes first, because std::equal would read past the end of input shorter than the
// magic.
bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

bool IsSpace(uint8_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Reads one decimal header field, skipping whitespace and '#' comments before it.
bool ReadPpmNumber(std::span<const uint8_t> bytes, size_t& pos, int64_t& value) {
  while (pos < bytes.size()) {
    if (IsSpace(bytes[pos])) {
      ++pos;
    } else if (bytes[pos] == '#') {
      while (pos < bytes.size() && bytes[pos] != '\n') ++pos;
    } else {
      break;
    }
  }
  // At most nine digits are taken, so value stays below 1,000,000,000 and cannot overflow. A tenth
  // digit stops the loop and then fails the whitespace test at the end.
  const size_t start = pos;
  value = 0;
  while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9' && pos - start < 9) {
    value = value * 10 + (bytes[pos] - '0');
    ++pos;
  }
  // Success needs at least one digit and a whitespace byte after it. That byte is left unread, so
  // pos is still inside the input when this returns true.
  return pos > start && pos < bytes.size() && IsSpace(bytes[pos]);
}

}  // namespace

std::string PpmHeader(int width, int height) {
  return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
}

std::vector<uint8_t> EncodeRawRgb(const Image& image, bool bottomRowFirst) {
  if (!image.IsValid()) return {};
  std::vector<uint8_t> out(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) *
                           3);
  uint8_t* dst = out.data();
  for (int i = 0; i < image.height; ++i) {
    // With height 3 and bottomRowFirst, the source rows are 2, 1, 0; the output is filled front to
    // back either way.
    const uint8_t* src = image.Row(bottomRowFirst ? image.height - 1 - i : i);
    // RGB rows have no padding and already match the output layout, so each is copied whole.
    if (image.channels == 3) {
      std::memcpy(dst, src, image.RowBytes());
      dst += image.RowBytes();
    } else {
      for (int x = 0; x < image.width; ++x, src += 4, dst += 3) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
      }
    }
  }
  return out;
}

DecodeResult DecodePpm(std::span<const uint8_t> bytes) {
  auto fail = [](const std::string& text) { return DecodeResult{std::nullopt, "PPM: " + text}; };
  if (bytes.empty()) return fail("file is empty");
  if (!StartsWith(bytes, {'P', '6'})) return fail("not a binary PPM file (expected \"P6\")");
  size_t pos = 2;
  int64_t w = 0, h = 0, maxval = 0;
  // The calls share pos and must run in file order: width, height, maxval. The first failure skips
  // the rest.
  if (!ReadPpmNumber(bytes, pos, w) || !ReadPpmNumber(bytes, pos, h) ||
      !ReadPpmNumber(bytes, pos, maxval)) {
    return fail("bad or truncated header");
  }
  // Exactly one byte is skipped, since a first pixel byte of 10 or 32 would look like more
  // whitespace. The last ReadPpmNumber call proved this byte exists, so pos is at most
  // bytes.size().
  ++pos;  // the single whitespace byte before the pixels
  if (maxval != 255)
    return fail("only 8-bit files are supported (maxval " + std::to_string(maxval) + ")");
  if (w <= 0 || h <= 0) return fail("bad size in header");
  // Both limits matter: 16384x4096 is exactly 64 Mpixel and passes, while 16384x16384 has allowed
  // sides but four times too many pixels.
  if (w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels) {
    return fail("image too large (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  }
  // After the checks above this is at most 201,326,592 bytes. The length is compared before the
  // image is allocated, and bytes after the last pixel are ignored.
  const size_t needed = static_cast<size_t>(w * h * 3);
  if (bytes.size() - pos < needed) return fail("file is truncated");
  try {
    Image image(static_cast<int>(w), static_cast<int>(h), 3);
    std::memcpy(image.pixels.data(), bytes.data() + pos, needed);
    return {std::move(image), {}};
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  }
}

DecodeResult DecodeImage(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {std::nullopt, "image file is empty"};
  // Each decoder gets the whole input, magic included, and checks it again itself. Text PPM files
  // (P3) match nothing here and end in the error below.
  if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return DecodeJpeg(bytes);
  if (StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return DecodePng(bytes);
  if (StartsWith(bytes, {'P', '6'})) return DecodePpm(bytes);
  return {std::nullopt, "unrecognised image format (not JPEG, PNG or PPM)"};
}

}  // namespace engine
