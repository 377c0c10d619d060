/*
 * Turns a 64-bit seed into a repeatable stream of numbers. Seed fills the four state words,
 * NextU64 advances them, and the double, float and int forms map its output onto their ranges. The
 * static Random calls use the current world's generator, so one extra draw shifts every later
 * result in that world.
 */
#include "engine/time/Random.h"

#include "engine/core/World.h"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
  // Each call advances the local seed, so the four words differ; an all-zero state would return 0
  // forever.
  for (auto& s : _s) s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t RandomGenerator::NextU64() {
  const std::uint64_t result = Rotl(_s[1] * 5, 7) * 9;
  const std::uint64_t t = _s[1] << 17;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 45);
  return result;
}

double RandomGenerator::NextDouble() {
  return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

float RandomGenerator::Range(float min, float max) {
  // 24-bit lattice over [0, 1] inclusive.
  const double u = static_cast<double>(NextU64() >> 40) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int RandomGenerator::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened before subtracting, because INT_MIN to INT_MAX does not fit an int.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection sampling keeps it unbiased.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  // For a span of 10 the limit is UINT64_MAX - 5, a multiple of 10; the six draws from there up
  // would favour 0 to 5.
  do {
    r = NextU64();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

void Random::InitState(std::uint64_t seed) {
  Generator().Seed(seed);
}
float Random::Range(float min, float max) {
  return Generator().Range(min, max);
}
int Random::Range(int min, int maxExclusive) {
  return Generator().Range(min, maxExclusive);
}
float Random::Value() {
  return Generator().Value();
}
RandomGenerator& Random::Generator() {
  return World::Current().RandomData();
}

}  // namespace engine
