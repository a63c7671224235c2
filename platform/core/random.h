// The seeded random source. One seed makes a whole run repeat exactly: every draw of the game, the
// tweens' shakes and the particle effects come from here.
//   Range(int a, int b)     -> a .. b-1 (a when b <= a)
//   Range(float a, float b) -> a value in [a, b]
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  std::uint32_t NextU32();
  int Range(int a, int b);
  float Range(float a, float b);
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::uint64_t seed_ = 0;
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace engine
