// Profile photo bytes as the start-up reads them (pp.jpg may be anything a crash, a disk or a
// person left): JPEG, PNG and PPM decoding, never more than the size limits, never a crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const engine::DecodeResult any = engine::DecodeImage(bytes);
  if (any.image && !any.image->IsValid()) __builtin_trap();
  if (any.image && (any.image->width > engine::kMaxImageSide || any.image->height > engine::kMaxImageSide))
    __builtin_trap();
  // Each decoder on its own as well: the sniffing above picks only one.
  engine::DecodeJpeg(bytes);
  engine::DecodePng(bytes);
  engine::DecodePpm(bytes);
  return 0;
}
