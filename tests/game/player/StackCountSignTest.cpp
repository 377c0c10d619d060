#include <gtest/gtest.h>

#include "game/player/StackCountSign.h"

namespace game {
namespace {

// The count shows while the stack has some and room for more; empty, it says nothing, and
// full it leaves the word to the MAX sign.
TEST(StackCountSignTest, SaysTheCountOnlyBetweenEmptyAndFull) {
  struct Case {
    int count, capacity;
    const char* words;
  };
  for (const Case c :
       {Case{0, 5, ""}, Case{1, 5, "1/5"}, Case{4, 5, "4/5"}, Case{5, 5, ""}, Case{6, 5, ""}}) {
    SCOPED_TRACE(::testing::Message() << c.count << " of " << c.capacity);
    EXPECT_EQ(StackCountSign::Words(c.count, c.capacity), c.words);
  }
}

}  // namespace
}  // namespace game
