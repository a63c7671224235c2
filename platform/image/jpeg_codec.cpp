// JPEG through libjpeg. Its default error handler calls exit(), so errors longjmp back to us
// instead; everything that must outlive a longjmp sits in a struct owned by the caller's frame.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/image/image_codec.h"

namespace engine {
namespace {

struct JpegError {
  jpeg_error_mgr mgr;  // first member: libjpeg hands back a pointer to it
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  err->mgr.format_message(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings mostly mean damaged data, which libjpeg would patch over with grey; a half-grey photo
// must not be loaded as if it were fine. Only harmless metadata quirks are let through.
void OnJpegMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;  // trace output
  const int code = cinfo->err->msg_code;
  if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC) return;
  OnJpegError(cinfo);
}

void OnJpegOutput(j_common_ptr) {}  // never print to stderr

void InstallErrorHandler(JpegError& err, jpeg_error_mgr** slot) {
  *slot = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  err.mgr.emit_message = OnJpegMessage;
  err.mgr.output_message = OnJpegOutput;
  err.message[0] = '\0';
}

struct JpegDecoder {
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  Image image;
  std::string failure;  // our own refusals (size), as opposed to libjpeg's messages
};

bool RunDecode(JpegDecoder& d, std::span<const uint8_t> bytes) {
  InstallErrorHandler(d.err, &d.cinfo.err);
  if (setjmp(d.err.jump)) return false;
  jpeg_create_decompress(&d.cinfo);
  jpeg_mem_src(&d.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d.cinfo, TRUE);
  const int64_t w = d.cinfo.image_width, h = d.cinfo.image_height;
  if (w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels) {
    d.failure = "image too large (" + std::to_string(w) + "x" + std::to_string(h) + ")";
    return false;
  }
  d.cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d.cinfo);
  if (d.cinfo.output_components != 3) {
    d.failure = "unsupported colour layout";
    return false;
  }
  d.image =
      Image(static_cast<int>(d.cinfo.output_width), static_cast<int>(d.cinfo.output_height), 3);
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    JSAMPROW rows[8];
    const int first = static_cast<int>(d.cinfo.output_scanline);
    const int count = std::min<int>(8, d.image.height - first);
    for (int i = 0; i < count; ++i) rows[i] = d.image.Row(first + i);
    jpeg_read_scanlines(&d.cinfo, rows, static_cast<JDIMENSION>(count));
  }
  jpeg_finish_decompress(&d.cinfo);
  return true;
}

struct JpegEncoder {
  jpeg_compress_struct cinfo{};
  JpegError err{};
  unsigned char* out = nullptr;  // malloc'ed by libjpeg's memory destination
  unsigned long outSize = 0;
};

bool RunEncode(JpegEncoder& e, const Image& image, int quality) {
  InstallErrorHandler(e.err, &e.cinfo.err);
  if (setjmp(e.err.jump)) return false;
  jpeg_create_compress(&e.cinfo);
  jpeg_mem_dest(&e.cinfo, &e.out, &e.outSize);
  e.cinfo.image_width = static_cast<JDIMENSION>(image.width);
  e.cinfo.image_height = static_cast<JDIMENSION>(image.height);
  e.cinfo.input_components = image.channels;
  e.cinfo.in_color_space = image.channels == 4 ? JCS_EXT_RGBA : JCS_RGB;
  jpeg_set_defaults(&e.cinfo);
  jpeg_set_quality(&e.cinfo, quality, TRUE);
  jpeg_start_compress(&e.cinfo, TRUE);
  while (e.cinfo.next_scanline < e.cinfo.image_height) {
    JSAMPROW rows[16];
    const int first = static_cast<int>(e.cinfo.next_scanline);
    const int count = std::min<int>(16, image.height - first);
    for (int i = 0; i < count; ++i) rows[i] = const_cast<JSAMPROW>(image.Row(first + i));
    jpeg_write_scanlines(&e.cinfo, rows, static_cast<JDIMENSION>(count));
  }
  jpeg_finish_compress(&e.cinfo);
  return true;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

DecodeResult DecodeJpeg(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {std::nullopt, "JPEG: file is empty"};
  JpegDecoder d;
  bool ok = false;
  try {
    ok = RunDecode(d, bytes);
  } catch (const std::bad_alloc&) {
    d.failure = "out of memory";
  }
  jpeg_destroy_decompress(&d.cinfo);
  if (ok) return {std::move(d.image), {}};
  return {std::nullopt, "JPEG: " + (d.failure.empty() ? std::string(d.err.message) : d.failure)};
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality, std::string* error) {
  if (!image.IsValid()) {
    SetError(error, "JPEG: nothing to encode (empty or inconsistent image)");
    return {};
  }
  JpegEncoder e;
  const bool ok = RunEncode(e, image, std::clamp(quality, 1, 100));
  jpeg_destroy_compress(&e.cinfo);
  std::vector<uint8_t> out;
  if (ok) {
    try {
      out.assign(e.out, e.out + e.outSize);
    } catch (const std::bad_alloc&) {
      std::strcpy(e.err.message, "out of memory");
    }
  }
  std::free(e.out);
  if (out.empty()) SetError(error, std::string("JPEG: ") + e.err.message);
  return out;
}

}  // namespace engine
