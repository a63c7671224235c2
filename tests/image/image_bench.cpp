// Cost of saving the profile photo and a screenshot at the game's resolution.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/image/image_codec.h"
#include "tests/image/test_images.h"

namespace engine {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Noise on top of a gradient: closer to a camera frame than either alone.
Image PhotoLike() {
  Image image = testing::MakeGradient(kWidth, kHeight, 3);
  const Image noise = testing::MakeNoise(kWidth, kHeight, 3);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] =
        static_cast<uint8_t>(std::clamp(image.pixels[i] + (noise.pixels[i] >> 4) - 8, 0, 255));
  }
  return image;
}

void BM_EncodeJpeg1080x1920Q75(benchmark::State& state) {
  const Image photo = PhotoLike();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> jpeg = EncodeJpeg(photo, 75);
    bytes = jpeg.size();
    benchmark::DoNotOptimize(jpeg.data());
  }
  state.counters["file_KiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_EncodeJpeg1080x1920Q75)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg1080x1920(benchmark::State& state) {
  const std::vector<uint8_t> jpeg = EncodeJpeg(PhotoLike(), 75);
  for (auto _ : state) {
    DecodeResult r = DecodeJpeg(jpeg);
    benchmark::DoNotOptimize(r.image->pixels.data());
  }
}
BENCHMARK(BM_DecodeJpeg1080x1920)->Unit(benchmark::kMillisecond);

// Arg 0: a smooth rendered frame; arg 1: the noisy photo-like frame (worst case for deflate).
void BM_EncodePng1080x1920(benchmark::State& state) {
  const Image shot =
      (state.range(0) == 0 ? testing::MakeGradient(kWidth, kHeight, 3) : PhotoLike()).ToRGBA();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> png = EncodePng(shot);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["file_KiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_EncodePng1080x1920)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
