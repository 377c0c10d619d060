// Whole-number arithmetic on stored and configured values (money, rewards, costs, level
// counters) that stays in range: a save or a remote value may hold any 32-bit number, and
// adding to it must never wrap around (2147483647 money plus a reward is not negative).
#pragma once

#include <limits>

namespace game {

constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int SaturatingSub(int a, int b) {
  int difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace game
