// Seedable random numbers with our own distributions, so a seed gives the same run on
// every compiler and standard library (std:: distributions are not portable).
#pragma once

#include <cstdint>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0x7468726561646C6EULL) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t NextU64();
  // Uniform in [0, 1).
  double NextDouble();
  // Uniform float in [min, max] (both ends reachable, as game code expects).
  float Range(float min, float max);
  // Uniform int in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  float Value() { return static_cast<float>(NextDouble()); }

 private:
  std::uint64_t _s[4];
};

// The current world's generator.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  static float Range(float min, float max);
  static int Range(int min, int maxExclusive);
  static float Value();
  static RandomGenerator& Generator();
};

}  // namespace engine
