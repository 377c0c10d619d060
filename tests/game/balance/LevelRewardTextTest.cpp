/*
 * Pins down the text form of a list of level rewards: how it is parsed, which reason is given for
 * a refusal, and how it is joined again.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/balance/LevelRewardText.h"

namespace game {
namespace {

TEST(LevelRewardText, ParsesCommaSeparatedWholeNumbers) {
  struct Case {
    const char* text;
    std::optional<std::vector<int>> rewards;
  };
  // Empty pieces are skipped and spaces ignored, but a text without a single number, such as ",,",
  // gives no list instead of an empty one.
  const Case cases[] = {
      {"100,250,400", std::vector<int>{100, 250, 400}},
      {"5,,7,", std::vector<int>{5, 7}},
      {",5", std::vector<int>{5}},
      {" 5 , 7 ", std::vector<int>{5, 7}},
      {"-5,+7", std::vector<int>{-5, 7}},
      {"5,x", std::nullopt},
      {"5.5", std::nullopt},
      {"99999999999", std::nullopt},
      {",,", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LevelRewardText::Parse(c.text), c.rewards);
  }
}

TEST(LevelRewardText, SaysWhyAPieceIsRefused) {
  struct Case {
    std::string text;
    std::string why;
  };
  // An overlong piece is quoted by its first 40 characters and "...", which keeps the message
  // short.
  const Case cases[] = {
      {"5,x", "\"x\" is not a whole number"},
      {"5,4294967298",
       "\"4294967298\" is out of range (a whole number from -2147483648 to "
       "2147483647)"},
      {std::string(400, '9'), "\"" + std::string(40, '9') + "...\" is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    std::string why;
    EXPECT_FALSE(LevelRewardText::Parse(c.text, &why));
    // rfind with position 0 can match only at the start, so the reason may go on after the
    // expected prefix.
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
  }
}

TEST(LevelRewardText, JoinsWithoutSpacesOrTrailingComma) {
  EXPECT_EQ(LevelRewardText::Join({100, 250, 400}), "100,250,400");
  // Parse refuses this empty text, so the round trip below holds only for lists with at least one
  // number.
  EXPECT_EQ(LevelRewardText::Join({}), "");
  EXPECT_EQ(LevelRewardText::Parse(LevelRewardText::Join({1, 2, 3})), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace game
