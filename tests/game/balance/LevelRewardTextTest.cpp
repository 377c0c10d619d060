#include <gtest/gtest.h>

#include "game/balance/LevelRewardText.h"

namespace game {
namespace {

TEST(LevelRewardText, ParsesCommaSeparatedWholeNumbers) {
  struct Case {
    const char* text;
    std::optional<std::vector<int>> rewards;
  };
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

TEST(LevelRewardText, JoinsWithoutSpacesOrTrailingComma) {
  EXPECT_EQ(LevelRewardText::Join({100, 250, 400}), "100,250,400");
  EXPECT_EQ(LevelRewardText::Join({}), "");
  EXPECT_EQ(LevelRewardText::Parse(LevelRewardText::Join({1, 2, 3})), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace game
