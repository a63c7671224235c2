// PNG through libpng. Errors longjmp back here (libpng would otherwise abort); the state that must
// outlive a longjmp sits in a struct owned by the caller's frame.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/image/image_codec.h"

namespace engine {
namespace {

// Text chunks and ICC profiles larger than this are refused rather than inflated.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::span<const uint8_t> bytes;
  size_t offset = 0;
  Image image;
  std::vector<png_bytep> rows;
  std::string failure;  // our own refusals, as opposed to libpng's messages
  char message[200] = "";
  char warning[200] = "";  // libpng often explains an error in the warning just before it
};

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<uint8_t> out;
  char message[200] = "";
  char warning[200] = "";
};

template <typename State>
[[noreturn]] void OnPngError(png_structp png, png_const_charp text) {
  auto* state = static_cast<State*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof(state->message), "%s", text ? text : "unknown error");
  png_longjmp(png, 1);
}

// Kept for the error text, never printed.
template <typename State>
void OnPngWarning(png_structp png, png_const_charp text) {
  auto* state = static_cast<State*>(png_get_error_ptr(png));
  std::snprintf(state->warning, sizeof(state->warning), "%s", text ? text : "");
}

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
  if (length > r->bytes.size() - r->offset) png_error(png, "file is truncated");
  std::memcpy(out, r->bytes.data() + r->offset, length);
  r->offset += length;
}

void WriteToMemory(png_structp png, png_bytep data, size_t length) {
  auto* w = static_cast<PngWriter*>(png_get_io_ptr(png));
  bool outOfMemory = false;
  try {
    w->out.insert(w->out.end(), data, data + length);
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
  }
  if (outOfMemory) png_error(png, "out of memory");  // outside the catch: no longjmp from a handler
}

void FlushMemory(png_structp) {}

bool RunDecode(PngReader& r) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_set_read_fn(r.png, &r, ReadFromMemory);
  png_set_user_limits(r.png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(r.png, kMaxChunkBytes);
  png_read_info(r.png, r.info);
  const int64_t w = png_get_image_width(r.png, r.info);
  const int64_t h = png_get_image_height(r.png, r.info);
  if (w * h > kMaxImagePixels) {
    r.failure = "image too large (" + std::to_string(w) + "x" + std::to_string(h) + ")";
    return false;
  }
  const int colorType = png_get_color_type(r.png, r.info);
  const int bitDepth = png_get_bit_depth(r.png, r.info);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(r.png);
  if (png_get_valid(r.png, r.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(r.png);
  if (bitDepth == 16) png_set_scale_16(r.png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(r.png);
  }
  png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);

  const int channels = png_get_channels(r.png, r.info);
  if ((channels != 3 && channels != 4) || png_get_bit_depth(r.png, r.info) != 8) {
    r.failure = "unsupported pixel layout";
    return false;
  }
  r.image = Image(static_cast<int>(w), static_cast<int>(h), channels);
  if (png_get_rowbytes(r.png, r.info) != r.image.RowBytes()) {
    r.failure = "unexpected row size";
    return false;
  }
  r.rows.resize(static_cast<size_t>(h));
  for (int y = 0; y < r.image.height; ++y) r.rows[static_cast<size_t>(y)] = r.image.Row(y);
  png_read_image(r.png, r.rows.data());
  png_read_end(r.png, nullptr);  // a file cut after the pixels still lacks IEND: refuse it
  return true;
}

bool RunEncode(PngWriter& w, const Image& image) {
  if (setjmp(png_jmpbuf(w.png))) return false;
  png_set_write_fn(w.png, &w, WriteToMemory, FlushMemory);
  // Screenshots are saved while the game runs: a light zlib level and the "up" filter alone are
  // several times faster than libpng's defaults for files at most a few tens of percent larger.
  png_set_compression_level(w.png, 3);
  png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8,
               image.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(w.png, w.info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(w.png, const_cast<png_bytep>(image.Row(y)));
  }
  png_write_end(w.png, nullptr);
  return true;
}

}  // namespace

DecodeResult DecodePng(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {std::nullopt, "PNG: file is empty"};
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    return {std::nullopt, "PNG: not a PNG file (bad signature)"};
  }
  PngReader r;
  r.bytes = bytes;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, OnPngError<PngReader>,
                                 OnPngWarning<PngReader>);
  if (r.png) r.info = png_create_info_struct(r.png);
  bool ok = false;
  if (!r.png || !r.info) {
    r.failure = "out of memory";
  } else {
    try {
      ok = RunDecode(r);
    } catch (const std::bad_alloc&) {
      r.failure = "out of memory";
    }
  }
  png_destroy_read_struct(&r.png, &r.info, nullptr);
  if (ok) return {std::move(r.image), {}};
  if (!r.failure.empty()) return {std::nullopt, "PNG: " + r.failure};
  std::string text = std::string("PNG: ") + r.message;
  if (r.warning[0]) text += std::string(" (") + r.warning + ")";
  return {std::nullopt, std::move(text)};
}

std::vector<uint8_t> EncodePng(const Image& image, std::string* error) {
  auto fail = [error](std::string text) {
    if (error) *error = "PNG: " + std::move(text);
    return std::vector<uint8_t>{};
  };
  if (!image.IsValid()) return fail("nothing to encode (empty or inconsistent image)");
  PngWriter w;
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, OnPngError<PngWriter>,
                                  OnPngWarning<PngWriter>);
  if (w.png) w.info = png_create_info_struct(w.png);
  const bool ok = w.png && w.info && RunEncode(w, image);
  png_destroy_write_struct(&w.png, &w.info);
  if (!ok) return fail(w.message[0] ? w.message : "out of memory");
  return std::move(w.out);
}

}  // namespace engine
