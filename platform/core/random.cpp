#include "platform/core/random.h"

namespace engine {

// PCG32 (XSH RR): small, fast, and the same sequence on every platform.
void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed ^ 0xda3e39cb94b95bdbULL;
  NextU32();
}

std::uint32_t Random::NextU32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection sampling keeps every value equally likely.
  std::uint64_t limit = (0x100000000ULL / span) * span;
  std::uint64_t r;
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::Range(float a, float b) {
  // 24 random bits over [0, 1] inclusive of both ends.
  float t = static_cast<float>(NextU32() >> 8) / 16777215.0f;
  return a + (b - a) * t;
}

}  // namespace engine
