/*
 * Draws from equally seeded generators in lockstep to check repeatable sequences and range bounds.
 */
#include <gtest/gtest.h>

#include "engine/time/Random.h"

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  engine::RandomGenerator a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const float fa = a.Range(-2.0f, 3.0f);
    EXPECT_EQ(fa, b.Range(-2.0f, 3.0f));
    EXPECT_GE(fa, -2.0f);
    EXPECT_LE(fa, 3.0f);
    const int ia = a.Range(0, 3);
    EXPECT_EQ(ia, b.Range(0, 3));
    EXPECT_GE(ia, 0);
    EXPECT_LT(ia, 3);
    differs |= c.Range(0, 1000) != a.Range(0, 1000);
    // Keeps b in step with a, which has just made an extra draw for the comparison with c.
    b.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5);  // empty range
}
